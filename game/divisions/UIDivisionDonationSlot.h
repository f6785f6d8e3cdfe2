#pragma once
// One tier cell of the donation carousel: the item, its name, the offer line and how many of the
// item the player holds, coloured by whether one more donation of the tier is affordable. While
// the donate button is held the cell previews what would be left; the stack itself is untouched.
// Pressing the item cell shows the shared tooltip with the held count over the tier amount.
#include <string>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"
#include "game/items/InventoryController.h"
#include "game/items/UIInventorySlot.h"
#include "game/playerdata/ItemData.h"

class UITooltip;

class UIDivisionDonationSlot : public CachedObject {
  public:
    engine::Ref<UIInventorySlot> inventorySlot;
    engine::Ref<engine::Text> title, desc, quantity;
    ItemData::ItemPtr activeItemData;
    InventoryController::StackPtr inventoryItem;
    int requiredAmount = -1;
    std::string enoughColorHex = "FFFFFFFF";
    std::string notEnoughColorHex = "FF1200FF";
    std::string tooltipEnoughColorHex = "EB8307FF";
    std::string tooltipNotEnoughColorHex = "FF1200FF";

    /// Fills the cell from the catalogue item and the player's stack of it; nothing without an item.
    void UpdateThis(const ItemData::ItemPtr& item, int requirementAmount);
    /// Shows the count that would be left after `itemAmountRequired` more are donated.
    void FakeUpdateThis(long long itemAmountRequired);
    void OnLootPressed(engine::Button* source, bool pressed);
    void OnLootExit(engine::Button* source);
    /// The held count as the cell shows it ("<color=#..>n</color>").
    static std::string CountText(const std::string& itemId, long long count, const std::string& colour);

    void OnDisable() override;
    std::string_view typeName() const override { return "UIDivisionDonationSlot"; }
    ENGINE_FIELDS(UIDivisionDonationSlot,
                  ENGINE_FIELD(inventorySlot) ENGINE_FIELD(title) ENGINE_FIELD(desc) ENGINE_FIELD(quantity)
                      ENGINE_FIELD(requiredAmount) ENGINE_FIELD(enoughColorHex)
                          ENGINE_FIELD(notEnoughColorHex) ENGINE_FIELD(tooltipEnoughColorHex)
                              ENGINE_FIELD(tooltipNotEnoughColorHex))

  private:
    void HideTip();
    engine::Ref<UITooltip> lootTip_;
};
