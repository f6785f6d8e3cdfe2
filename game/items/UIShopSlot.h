#pragma once
// One cell of the shop's list: the entry's item, its name (or "sold out") in the rarity colour,
// the price text, and the dim of a sold-out entry. A cell whose entry has no requirements in its
// group is not a valid entry and the shop hides it.
#include <functional>
#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"
#include "game/items/UIInventorySlot.h"
#include "game/playerdata/ItemData.h"

class UIShopSlot : public CachedObject {
  public:
    std::function<void(UIShopSlot*)> onclick;
    engine::Ref<engine::Image> dim;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> gem, title, desc, quantity;
    engine::Ref<UIInventorySlot> itemSlot;
    bool validEntry = true;
    ItemData::CraftPtr itemCraftData;

    /// Draws the entry.
    void UpdateThis(const ItemData::CraftPtr& entry);
    /// The cell's button: hands the tap to onclick.
    void OnClick();
    /// The price text of the entry's requirements ("Coins x80, Red Herb x3 and ..."); empty for none.
    static std::string PriceText(const std::vector<ItemData::CraftReq>& reqs);

    void Awake() override;
    std::string_view typeName() const override { return "UIShopSlot"; }

    ENGINE_FIELDS(UIShopSlot, ENGINE_FIELD(dim) ENGINE_FIELD(icon) ENGINE_FIELD(gem) ENGINE_FIELD(title)
                                  ENGINE_FIELD(desc) ENGINE_FIELD(quantity) ENGINE_FIELD(itemSlot))
};
