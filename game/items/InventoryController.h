#pragma once
// The one owner of the item rules over the save slot: stacks and the two wallet items, spending,
// equipment slots with their stat, look, skill and armour-set effects, trades, upgrades and the
// gem price of missing requirements. It keeps nothing saved of its own: it works in place on the
// save slot's lists and reads the item catalogue.
//
// Rules:
// - Stacks: several of one id exist only when the catalogue's maxQuantity of the id is above 0
//   (0 or below: one unlimited stack). A full stack receives no more, but adding never splits an
//   amount. A stack brought to 0 or below is removed at once. A stack given is stored as a copy,
//   so the giver's record never aliases an inventory stack.
// - The wallet items ("ITEM-10" coins, "ITEM-26" gems) are never stacks; their amounts are the
//   balances. Each operation keeps its own test for them (by id, by exact name, by a name that
//   contains "Gem" or "Coin"), as the callers rely on.
// - Balances and counters saturate at the 32-bit limits. A paying operation whose caller skipped
//   the requirement test takes a coin or gem balance only down to 0 (logged), and store-price
//   rows are never paid from the wallet: the store took that money.
// - The worn pieces are found through equipmentIDs, never a slot table: the piece worn in a slot
//   is the first worn id whose catalogue armourCode is the slot name. A worn "Dual Hand" weapon
//   excludes "Main Hand" and "Off Hand" pieces.
// - Only Add(Item) and Equip save; the other changes leave the save to the caller's flow.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/frame/Singleton.h"
#include "game/playerdata/Ailment.h"
#include "game/playerdata/ArmourSet.h"
#include "game/playerdata/ItemData.h"

class InventoryController : public Singleton<InventoryController> {
  public:
    using StackPtr = std::shared_ptr<ItemData::SimpleItem>;
    using Stacks = std::vector<StackPtr>;
    using Reqs = std::vector<ItemData::CraftReq>;

    static constexpr const char* kCoinId = "ITEM-10";
    static constexpr const char* kGemId = "ITEM-26";

    /// The worn main-hand or dual-hand weapon's ailments at its level; none when none is worn.
    std::optional<std::vector<Ailment>> weaponAilments;
    /// The ids worn in this run.
    std::vector<std::string> equipmentIDs;
    /// Ids of equipment gained for the first time while the caller asked to mark it new.
    std::vector<std::string> newlyAddedItems;
    bool tryGetArmourSetChecklist = false;
    std::vector<ArmourSet::Checklist> _armoutSetChecklist;
    /// Written by HasItemToUpgradePotion; the alchemy screen reads it and puts it back to -1.
    std::int32_t hasAlchemyMatIndex = -1;

    // ---- queries ----
    /// The save slot's own inventory list; null without a slot.
    Stacks* storage() const;
    /// The stacks of catalogue items (not equipment); none when there is none.
    std::optional<Stacks> items() const;
    /// The equipment stacks; none when there is none.
    std::optional<Stacks> armours() const;
    /// The stack at a position of the inventory list; null outside it.
    StackPtr GetItem(int index) const;
    /// The stack that receives (skipMaxOut) or gives units of an id: the wallet balances as fresh
    /// records, else the first stack with room, else (unless skipMaxOut) the first full one.
    StackPtr GetItem(std::string_view id, bool skipMaxOut) const;
    Stacks GetItems(std::string_view id) const;
    Stacks GetItemsByCategory(std::string_view category) const;
    Stacks GetArmoursByCategory(std::string_view category) const;
    Stacks GetArmours() const;
    Stacks GetArmours(std::string_view code) const;
    /// The catalogue entries of the owned equipment, one per stack.
    std::vector<ItemData::ItemPtr> GetFullArmours() const;
    /// The catalogue equipment entry of the id when a stack of it is owned.
    ItemData::ItemPtr GetArmourByID(std::string_view id) const;
    /// The first stack with that id, full or not; null when none.
    StackPtr GetItemInInventory(const ItemData::SimpleItem& stack) const;
    StackPtr GetItemInInventory(std::string_view itemID) const;
    /// That very record is in the inventory list.
    bool HasItemInInventory(const StackPtr& stack) const;
    /// The first record of the id in the route's collected loot.
    StackPtr GetItemFromLoot(std::string_view id) const;
    /// The stack's catalogue name is exactly "Coin" or "Gem".
    static bool IsCurrency(const ItemData::SimpleItem& item);
    /// The catalogue entry of the first worn piece of that slot.
    ItemData::ItemPtr GetEquippedArmourData(std::string_view code) const;
    /// The owned stack of GetEquippedArmourData.
    StackPtr GetEquippedArmour(std::string_view code) const;
    bool IsEquipped(std::string_view code) const;
    bool IsEquippedID(std::string_view id) const;
    bool IsEquipped(const StackPtr& stack) const;
    bool IsEquipped(int index) const;
    /// The checklists, built on first use from every catalogue set.
    std::vector<ArmourSet::Checklist>& armourSetChecklist();
    ArmourSet::Checklist* GetArmourSetChecklist(std::string_view setName);

    // ---- changes ----
    /// One unit of a catalogue item; saves. False only for a null item.
    bool Add(const ItemData::ItemPtr& item, bool setNewlyAdded);
    /// A whole stack record (a copy is stored); does not save. Always true.
    bool Add(const StackPtr& item, bool setNewlyAdded, bool showAcquired);
    /// Spends units of an id: the gem balance, else the stack that gives, else the route loot.
    void Use(std::string_view id, int quantity);
    /// Spends units from this stack only (a consumable's bonuses take effect).
    void Use(const StackPtr& stack, int quantity);
    /// Removes the first record of the id from the route's collected loot.
    void UseFromLoot(std::string_view id);
    /// Removes the stack GetItem(id, false) finds; nothing for the wallet items.
    void Remove(std::string_view id);
    /// Wears a piece under the slot rules; true on success and for a null stack. An off-hand
    /// piece while a dual-hand weapon is worn is refused: false with dualIsOn set.
    bool Equip(const StackPtr& stack, bool& dualIsOn);
    bool Equip(std::string_view id, bool& dualIsOn);
    bool Equip(int index, bool& dualIsOn);
    /// Puts one piece on with its stats, set tick, ailments and looks; itemData may be null.
    void EquipItem(const StackPtr& stack, ItemData::ItemPtr itemData);
    /// Takes one piece off; its looks leave the figures only in a battle.
    void UnequipItem(const StackPtr& stack, ItemData::ItemPtr itemData);
    /// Ticks a set checklist and grants or withdraws the set bonus on a change.
    void ArmourSetChecklistOnOff(std::string_view setName, std::string_view armourCode, bool isOn);
    /// End of a route: the loot and the route's coins move into the inventory.
    void CheckCollectedItems();
    /// Developer aid: logs every worn id.
    void ShowAllEquippedID() const;

    // ---- trades, upgrades, gem prices ----
    /// Every row is covered (a row of quantity 0 or below always is); false for no rows.
    bool RequirementsAreMet(const Reqs& reqs) const;
    bool CanTrade(const Reqs& reqs) const { return RequirementsAreMet(reqs); }
    /// Pays every row in order without a test; false only for no array.
    bool FulfillCraftRequirements(const Reqs* reqs);
    /// Gives the recipe's item for its rows or for gems; does not save.
    bool Trade(const ItemData::CraftPtr& itemCraft, bool useGem, bool skipRequirement, int gemsNeeded,
               int customQuantity);
    /// Gives a box's rolled contents for the recipe's rows or for gems; does not save.
    bool TreasureTrade(const ItemData::CraftPtr& itemCraft, const Stacks& loots, bool useGem, int price);
    /// Raises a piece by one level, paying the next level's rows (no test); a worn piece is
    /// re-worn so its bonuses follow.
    void UpgradeItem(const StackPtr& stack, bool& upgraded);
    /// A worn piece's next level is affordable.
    bool HasItemToUpgrade() const;
    /// A top-tier ingredient of the worn potion would raise a track; writes hasAlchemyMatIndex.
    bool HasItemToUpgradePotion();
    int GetTotalGemValue(const Reqs& reqs, bool toDiscount) const;
    /// ceil(coin value / 100) of the row.
    int GetItemGemValue(const ItemData::CraftReq& req) const;
    /// ceil(quantity / 100): the gems worth a coin amount held in a record.
    static int GetItemGemValue(const ItemData::SimpleItem& item);
    int GetItemCoinValue(const ItemData::CraftReq& req) const;
    static int GetBaseValueByItemType(std::string_view itemType);
    static int GetValueByRarity(int rarity);
    static int GetGemDiscount(int level);
    static int GetGemDiscountTier(int total);
    static float GetDiscountValue(int tier);

    std::string_view typeName() const override { return "InventoryController"; }

  private:
    /// The rows of the recipe's current group, scaled as the recipe asks.
    Reqs CurrentReqs(ItemData::ItemCraft& craft) const;
    /// Lowers a balance by quantity, never below 0; returns what was taken.
    static int PayCoins(int quantity);
    static int PayGems(int quantity);
};
