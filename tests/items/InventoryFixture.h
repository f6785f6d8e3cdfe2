#pragma once
// The main scene in small with a hand-made item catalogue: the two wallet items, a herb that
// stacks to 10, an unlimited ore, a consumable with bonuses, one armour set of four pieces (and a
// second helm of the set), a dual-hand weapon and a potion. The knight has the shipped stat block,
// so the bonuses worn show in its acquired pluses.
#include <memory>
#include <string>
#include <vector>

#include "frame/MainControllerFixture.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"

namespace inventory_fixture {

inline StatData::ValuePlus Plus(const char* type, float value) {
    return StatData::ValuePlus(type, value, PlusType::Addition);
}

inline ItemData::ItemPtr Item(const std::string& id, const std::string& name, const std::string& type,
                              int maxQuantity, int rarity = 0, int tier = 1) {
    auto item = std::make_shared<ItemData::Item>();
    item->id = id;
    item->name = name;
    item->itemType = type;
    item->maxQuantity = maxQuantity;
    item->rarity = rarity;
    item->tier = tier;
    return item;
}

inline ItemData::CraftReq Req(ItemData::CraftReq::Type type, const std::string& id, int quantity) {
    ItemData::CraftReq r;
    r.type = type;
    r.itemId = id;
    r.quantity = quantity;
    return r;
}

/// A worn piece with three levels: Attack 4, 5, 6; level 1 costs 40 coins and 3 herbs, level 2
/// 80 coins and 6 herbs; level 2 of a weapon stuns.
inline ItemData::ItemPtr Piece(const std::string& id, const std::string& code, const std::string& setTag,
                               Appearance::Type look) {
    auto item = Item(id, id, "Armor", 0);
    item->armourCode = code;
    item->setTag = setTag;
    Appearance a;
    a.type = look;
    a.sprite = id;
    a.tier = 2;
    item->apperancesChange = {a};
    using T = ItemData::CraftReq::Type;
    for (int level = 0; level < 3; ++level) {
        ItemData::Item::Upgrade up;
        up.statPlus = {Plus("Attack", static_cast<float>(4 + level))};
        if (level > 0)
            up.craftReqs = {Req(T::coin, "ITEM-10", 40 * level), Req(T::item, "ITEM-1", 3 * level)};
        if (level == 2) up.ailments = {Ailment(Ailment::Type::Stun, 1.0f)};
        item->upgrades.push_back(up);
    }
    return item;
}

inline std::shared_ptr<ItemData> Catalogue() {
    auto data = std::make_shared<ItemData>();
    auto consumable = Item("ITEM-11", "Vigour Draught", "Item", 0);
    ItemData::Item::Upgrade bonus;
    bonus.statPlus = {Plus("Attack", 2.0f)};
    consumable->upgrades = {bonus};
    data->items = {Item("ITEM-10", "Coin", "Item", 0), Item("ITEM-26", "Gem", "Premium", 0, 3),
                   Item("ITEM-1", "Red Herb", "Herb", 10, 1, 2), Item("ITEM-2", "Iron Ore", "Ore", 0),
                   consumable};
    using L = Appearance::Type;
    data->armours = {Piece("SW-1", "Main Hand", "Oak Set", L::Main_Hand),
                     Piece("SH-1", "Off Hand", "Oak Set", L::Off_Hand),
                     Piece("HD-1", "Head", "Oak Set", L::Head),
                     Piece("BD-1", "Body", "Oak Set", L::Body),
                     Piece("HD-2", "Head", "Oak Set", L::Head),
                     Piece("DH-1", "Dual Hand", "", L::Main_Hand),
                     Piece("DH-2", "Dual Hand", "", L::Main_Hand),
                     Piece("PT-1", "Potion", "", L::Main_Hand)};
    data->armours.back()->apperancesChange.clear();
    ArmourSet set("Oak Set");
    set.armours = {"SW-1", "SH-1", "HD-1", "BD-1"};
    set.statPlus = {Plus("Max HP", 30.0f)};
    data->armourWrapper.armourSets.push_back(ArmourSetWrapper{{set}});
    return data;
}

class InventoryFixture : public MainControllerFixture {
  protected:
    void SetUp() override {
        MainControllerFixture::SetUp();
        GiveKnightHealth();
        init->_curItemData = Catalogue();
        UseSlot(SlotWithStages(1));
        slot = main->saveSlot();
        inventory = knight->gameObject()->AddComponent<InventoryController>();
    }

    /// A stack of the id given through the stack overload (a copy is stored).
    InventoryController::StackPtr Give(const std::string& id, int quantity, int level = 0) {
        inventory->Add(std::make_shared<ItemData::SimpleItem>(id, quantity, level), false, false);
        return inventory->GetItemInInventory(id);
    }
    bool Wear(const std::string& id) {
        bool dual = false;
        return inventory->Equip(id, dual);
    }
    float Plus(const char* type) { return knight->charStats()->GetStatPlusValue(type); }

    std::shared_ptr<SaveSlot> slot;
    InventoryController* inventory = nullptr;
};

}  // namespace inventory_fixture
