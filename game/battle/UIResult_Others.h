#pragma once
// The result screen's loot panel: the route's coins in the first slot, then one slot per collected
// stack. Slots are made on demand and kept; holding a slot shows the item's name.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/ui/ScrollRect.h"
#include "game/frame/Singleton.h"
#include "game/playerdata/ItemData.h"

#include "game/items/UIInventorySlot.h"
#include "game/presentation/UITooltip.h"
namespace engine {
class Button;
}

class UIResult_Others : public Singleton<UIResult_Others> {
  public:
    static constexpr const char* COIN_ICON_STR = "misc_coin";

    engine::Ref<UIInventorySlot> lootPrefab;
    engine::Ref<engine::Transform> spawnContainer;
    engine::Ref<engine::ScrollRect> scrollView;
    std::vector<std::shared_ptr<ItemData::SimpleItem>> collectedLoots;
    std::vector<engine::Ref<UIInventorySlot>> loots;
    engine::Ref<UITooltip> lootTip;
    int activeLootIndex = -1;

    /// Copies the collected stacks into collectedLoots, replacing what it held.
    void SetCollectedLoots(const std::vector<std::shared_ptr<ItemData::SimpleItem>>& items) {
        collectedLoots = items;
        lootCounted_ = false;
    }
    /// Fills the slots with the coins and the stacks; nothing without collected loot.
    void SetupPanel();
    void OnLootPressed(engine::Button* source, bool down);
    void OnLootExit(engine::Button* source);

    void OnEnable() override;
    std::string_view typeName() const override { return "UIResult_Others"; }
    ENGINE_FIELDS(UIResult_Others,
                  ENGINE_FIELD(lootPrefab) ENGINE_FIELD(spawnContainer) ENGINE_FIELD(scrollView))

  private:
    void HideTip();
    // The panel is set up when it is switched on and again by the full result: one route's loot
    // advances the achievement once.
    bool lootCounted_ = false;
};
