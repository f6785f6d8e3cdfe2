#pragma once
// The item panel ("Item Display"): one owned stack with its detail, and what can be done with it:
// upgrade it with the upgrade animation, wear it (with an undo in the town), or give it to the NPC
// the player is talking to. Its state moves CLOSED -> IDLE (each Setup) -> UPGRADING (the upgrade
// button) -> IDLE at the end of the animation; an equip made while it upgrades does not save.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObjectTag.h"
#include "game/frame/Singleton.h"
#include "game/items/UIItemCraftReq.h"
#include "game/items/UIItemDetail.h"
#include "game/playerdata/ItemData.h"

class UIItemDisplay : public Singleton<UIItemDisplay> {
  public:
    enum class Type : std::int32_t { UPGRADE = 0, EQUIP = 1, ITEM = 2, MAX_UPGRADE = 3 };
    enum class State : std::int32_t { CLOSED = 0, IDLE = 1, UPGRADING = 2 };

    /// Run after the equip and the back buttons.
    std::vector<std::function<void()>> onEquipItem;
    engine::Ref<engine::RectTransform> container;
    engine::Ref<engine::GameObject> titleBar;
    engine::Ref<engine::Text> titleLabel;
    engine::Ref<UIItemDetail> uiItemDetail;
    engine::Ref<UIItemCraftReq> uiItemCraftReq;
    engine::Ref<engine::Button> btnUpgrade, btnEquip, btnBack, btnGift;
    engine::Ref<engine::Text> giftButtonLabel, equipButtonLabel;
    engine::Ref<engine::Image> tutBlocker;
    engine::Ref<engine::Image> gradient;

    Type curDisplayType = Type::UPGRADE;
    std::shared_ptr<ItemData::SimpleItem> activeItem;
    ItemData::ItemPtr itemData;
    bool canUpgradeItem = false;
    bool upgradeIsMaximum = false;
    bool canClose = true;
    const ItemData::Item::Upgrade* nextUpgrade = nullptr;

    /// Shows a stack in a display type; the caller has opened the popup first.
    void Open(std::shared_ptr<ItemData::SimpleItem> item, Type type, CachedObjectTag tag);
    /// Redraws the detail, the requirement list and the buttons.
    void Setup(bool justUpgraded, CachedObjectTag tag);
    State CurState() const { return curState; }
    void setCurState(State value);

    void OnBtn_Upgrade();
    void OnBtn_Equip();
    void OnBtn_Gift();
    void OnBtn_Back();
    void OnBtn_Close();
    /// Wears the owned stack of the item's id and shows the equip animation for its slot.
    void EquipItem(const ItemData::SimpleItem& item);
    void PlayAudio(const std::string& name);
    /// The panel's height per display type, as the layout applies it.
    float PanelHeight() const;

    void OnDisable() override;
    std::string_view typeName() const override { return "UIItemDisplay"; }

    ENGINE_FIELDS(UIItemDisplay,
                  ENGINE_FIELD(container) ENGINE_FIELD(titleBar) ENGINE_FIELD(titleLabel)
                      ENGINE_FIELD(uiItemDetail) ENGINE_FIELD(uiItemCraftReq) ENGINE_FIELD(btnUpgrade)
                          ENGINE_FIELD(btnEquip) ENGINE_FIELD(btnBack) ENGINE_FIELD(btnGift)
                              ENGINE_FIELD(giftButtonLabel) ENGINE_FIELD(equipButtonLabel)
                                  ENGINE_FIELD(tutBlocker) ENGINE_FIELD(gradient))

  private:
    engine::Routine State_Upgrading_c();
    void RunEquipCallbacks();
    void SetHeight(float h);
    State curState = State::CLOSED;
};
