#pragma once
// A row of requirement (or reward) cells for an array of craft lines: coins, a store price,
// experience, items and treasure boxes. Cells are made from the template as the longest list
// needs and are reused, never destroyed. While a finger is down on a cell, a tooltip tells what
// the line is and, while crafting, what the player has against what is needed.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/frame/CachedObject.h"
#include "game/frame/CachedObjectTag.h"
#include "game/items/UIInventorySlot.h"
#include "game/playerdata/ItemData.h"

class UITooltip;

class UIItemCraftReq : public CachedObject {
  public:
    engine::Ref<engine::RectTransform> container;
    engine::Ref<UIInventorySlot> slotTemplate;
    std::vector<engine::Ref<UIInventorySlot>> slots;
    std::vector<ItemData::CraftReq> craftReqs;
    bool isCrafting = false;
    bool hasIAP = false;
    /// Set by the item panel while an upgrade animates: presses are ignored.
    bool cantPressSlotCond = false;
    int activeSlotIndex = -1;
    engine::Vector3 tooltipOffset{93.0f, 0.0f, 0.0f};
    std::string enoughColorHex = "EB8307FF";
    std::string notEnoughColorHex = "FF1200FF";
    /// The store product whose price a store-price line shows (the shop detail's entry).
    std::string iapStoreId;
    /// Cells laid out side by side this far apart.
    float cellSpacing = 180.0f;

    /// Fills the cells from the lines (none for null).
    void Setup(const std::vector<ItemData::CraftReq>* reqs, bool crafting, CachedObjectTag tag);
    /// Asks every cell to shake; only the short ones move.
    void ShakeIngredient();
    void OnSlotPressed(engine::Button* button, bool pressed);
    void OnSlotExit(engine::Button* button);
    void KillTooltip();
    bool HasIAP() const { return hasIAP; }
    /// The text the press tooltip shows for line i; empty for the lines that show none.
    std::string TooltipText(std::size_t i) const;
    UITooltip* slotTip() const;

    void OnDisable() override;
    std::string_view typeName() const override { return "UIItemCraftReq"; }

    ENGINE_FIELDS(UIItemCraftReq,
                  ENGINE_FIELD(container) ENGINE_FIELD(slotTemplate) ENGINE_FIELD(tooltipOffset)
                      ENGINE_FIELD(enoughColorHex) ENGINE_FIELD(notEnoughColorHex) ENGINE_FIELD(cellSpacing))

  private:
    void Fill(UIInventorySlot& cell, const ItemData::CraftReq& req, CachedObjectTag tag);
    int CellIndex(const engine::Button* button) const;
    engine::Ref<UITooltip> slotTip_;
};
