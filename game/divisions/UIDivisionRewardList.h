#pragma once
// The season reward table ("Division Reward List"): one row per configured rank band with its
// reward stacks, the winning division's stack crowned. Rows and their item cells are built once
// and reused; later openings only rewrite the titles. Pressing a cell shows its tooltip.
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/divisions/RewardListReward.h"
#include "game/frame/Singleton.h"
#include "game/items/UIInventorySlot.h"

class UITooltip;

class UIDivisionRewardListSlot : public CachedObject {
  public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::RectTransform> slotContainer;
    std::string crownSprite;
    std::vector<engine::Ref<UIInventorySlot>> slots;
    int activeLootIndex = -1;

    void Setup(const RewardListReward& row, bool lastRow);
    void OnLootPressed(engine::Button* source, bool pressed);
    void OnLootExit(engine::Button* source);

    std::string_view typeName() const override { return "UIDivisionRewardListSlot"; }
    ENGINE_FIELDS(UIDivisionRewardListSlot,
                  ENGINE_FIELD(title) ENGINE_FIELD(slotContainer) ENGINE_FIELD(crownSprite))

  private:
    void DropTip();
    engine::Ref<UITooltip> lootTip_;
};

class UIDivisionRewardList : public Singleton<UIDivisionRewardList> {
  public:
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<UIDivisionRewardListSlot> slotGO;
    std::vector<engine::Ref<UIDivisionRewardListSlot>> rewardLists;

    void Setup();
    void CloseButtonClicked();

    void OnEnable() override;
    std::string_view typeName() const override { return "UIDivisionRewardList"; }
    ENGINE_FIELDS(UIDivisionRewardList, ENGINE_FIELD(scrollView) ENGINE_FIELD(slotGO))
};
