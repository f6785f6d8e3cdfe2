#pragma once
// The rules of the player's items, working in place on the save slot's inventory and reading the
// item catalogue. So far it carries finding a stack and giving a whole stack. Stacks: several of
// one id exist only when the catalogue's maxQuantity of the id is above 0 (0 or below: one
// unlimited stack); a full stack receives no more, but adding never splits an amount. The two
// wallet items, "Coin" and "Gem" by catalogue name, go to the balances instead of a stack.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/frame/Singleton.h"
#include "game/playerdata/ItemData.h"

class InventoryController : public Singleton<InventoryController> {
  public:
    using StackPtr = std::shared_ptr<ItemData::SimpleItem>;

    /// Ids of equipment gained for the first time while the caller asked to mark it new.
    std::vector<std::string> newlyAddedItems;

    /// The first stack of the id, full or not; null when none or the inventory is missing.
    StackPtr GetItemInInventory(std::string_view itemID) const;
    /// A new list of the equipment stacks, in inventory order (empty when there is none).
    std::vector<StackPtr> GetArmours() const;
    /// The stack that receives or gives units of an id: the wallet balances as fresh records, else
    /// the first stack with room; a full one unless skipMaxOut; null when none.
    StackPtr GetItem(std::string_view id, bool skipMaxOut) const;
    /// Gives a whole stack record (appended itself when no stack receives it); always true.
    /// Does not save: callers save when their flow ends.
    bool Add(StackPtr item, bool setNewlyAdded, bool showAcquired);
    /// Equips the owned stack of an id in its catalogue slot, taking off what the slot held; a
    /// dual-hand piece frees both hands (dualIsOn), a hand piece frees a dual-hand one.
    void Equip(const std::string& id, bool& dualIsOn);
    /// An equipped piece sits in the named slot ("Main Hand", "Off Hand", "Dual Hand", ...).
    bool IsEquipped(std::string_view slot) const;
    /// The route's end: every collected stack moves into the inventory and the battle's coins
    /// into the wallet.
    void CheckCollectedItems();
    /// The stack's catalogue name is exactly "Coin" or "Gem".
    static bool IsCurrency(const ItemData::SimpleItem& item);

    std::string_view typeName() const override { return "InventoryController"; }
};
