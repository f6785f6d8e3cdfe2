#pragma once
// The item catalogue: items (materials, currencies, consumables, event items), armours (worn
// pieces and potions), armour sets by tier, offers (crafts) with their price groups, shops,
// treasure boxes and the enemies' drop table.
//
// Rules:
// - Lookups compare texts exactly, scan in list order and return the first match; none (an empty
//   pointer) when nothing matches. A lookup hands out the stored record itself: the few run-time
//   writes (an event item's expiry, a drop's loot kind, a plus turned to Replace) land in the
//   catalogue, as every holder expects. Shop draws write only on their own clones.
// - ItemCraft::Clone is the way to get an offer of one's own: it is an independent copy.
// - Random draws come from the engine's one shared generator.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/Fields.h"
#include "game/playerdata/Ailment.h"
#include "game/playerdata/Appearance.h"
#include "game/playerdata/ArmourSet.h"
#include "game/playerdata/StatData.h"
#include "game/records/Shop.h"

class ItemData {
  public:
    /// An owned stack (inventory, save slot, loot).
    class SimpleItem {
      public:
        std::string id;
        int quantity = 0;
        int itemLevel = 0;  // index into the item's upgrades
        bool fromTB = false;
        std::string expiry;
        std::string expiryUnix;

        SimpleItem() = default;
        SimpleItem(std::string id_, int quantity_, int itemLevel_ = 0)
            : id(std::move(id_)), quantity(quantity_), itemLevel(itemLevel_) {}

        ENGINE_FIELDS(SimpleItem, ENGINE_FIELD(id) ENGINE_FIELD(quantity) ENGINE_FIELD(itemLevel)
                                      ENGINE_FIELD(fromTB) ENGINE_FIELD(expiry) ENGINE_FIELD(expiryUnix))
    };

    /// One price or reward line.
    class CraftReq {
      public:
        enum class Type : std::int32_t { coin = 0, IAP = 1, item = 2, armour = 3, exp = 4 };

        Type type = Type::coin;
        std::string itemId;
        int quantity = 0;
        float priceIAP = 0.0f;
        std::string groupId = "default";

        ENGINE_FIELDS(CraftReq, ENGINE_FIELD(type) ENGINE_FIELD(itemId) ENGINE_FIELD(quantity)
                                    ENGINE_FIELD(priceIAP) ENGINE_FIELD(groupId))
    };

    class Item {
      public:
        /// One item level.
        class Upgrade {
          public:
            int effect = 0;
            std::vector<StatData::ValuePlus> statPlus;
            std::vector<Ailment> ailments;
            std::vector<CraftReq> craftReqs;  // the price of reaching this level
            std::string maxUpgradeTitle;
            std::string maxUpgradeDescription;
            std::string maxUpgradeIconPath;

            ENGINE_FIELDS(Upgrade,
                          ENGINE_FIELD(effect) ENGINE_FIELD(statPlus) ENGINE_FIELD(ailments)
                              ENGINE_FIELD(craftReqs) ENGINE_FIELD(maxUpgradeTitle)
                                  ENGINE_FIELD(maxUpgradeDescription) ENGINE_FIELD(maxUpgradeIconPath))
        };

        class PotionSetting {
          public:
            class Increment {
              public:
                float value = 0.0f;
                float duration = 0.0f;

                ENGINE_FIELDS(Increment, ENGINE_FIELD(value) ENGINE_FIELD(duration))
            };

            float baseHeal = 0.0f, minHeal = 0.0f, baseHealExp = 0.0f, baseHealExpInc = 0.0f, healInc = 0.0f,
                  cooldownInc = 0.0f, baseCooldown = 0.0f, minCooldown = 0.0f, baseCooldownExp = 0.0f,
                  baseCooldownExpInc = 0.0f, cdHealInc = 0.0f, cdCooldownInc = 0.0f, baseEffectExp = 0.0f,
                  baseEffectExpInc = 0.0f;
            std::vector<StatData::ValuePlus> effectSets;
            std::string effectIconPath;
            std::vector<Increment> increments;  // aligned with effectSets
            std::vector<float> effectIncrements;

            ENGINE_FIELDS(PotionSetting,
                          ENGINE_FIELD(baseHeal) ENGINE_FIELD(minHeal) ENGINE_FIELD(baseHealExp)
                              ENGINE_FIELD(baseHealExpInc) ENGINE_FIELD(healInc) ENGINE_FIELD(cooldownInc)
                                  ENGINE_FIELD(baseCooldown) ENGINE_FIELD(minCooldown)
                                      ENGINE_FIELD(baseCooldownExp) ENGINE_FIELD(baseCooldownExpInc)
                                          ENGINE_FIELD(cdHealInc) ENGINE_FIELD(cdCooldownInc)
                                              ENGINE_FIELD(baseEffectExp) ENGINE_FIELD(baseEffectExpInc)
                                                  ENGINE_FIELD(effectSets) ENGINE_FIELD(effectIconPath)
                                                      ENGINE_FIELD(increments) ENGINE_FIELD(effectIncrements))
        };

        /// A material that feeds one of a potion's levels.
        class UpgradeByItem {
          public:
            std::string itemID;
            float expAmount = 0.0f;
            float doubleRate = 0.0f;  // 0..1
            bool affectHealing = false;
            bool affectCooldown = false;
            bool affectEffect = false;

            /// "healing", "cooldown" or "effect" by the first flag set; none when no flag is set.
            std::optional<std::string> affectType() const;

            ENGINE_FIELDS(UpgradeByItem, ENGINE_FIELD(itemID) ENGINE_FIELD(expAmount) ENGINE_FIELD(doubleRate)
                                             ENGINE_FIELD(affectHealing) ENGINE_FIELD(affectCooldown)
                                                 ENGINE_FIELD(affectEffect))
        };

        class DropRate {
          public:
            std::string dropper;  // enemy kind name
            float rate = 0.0f;    // base chance 0..1

            ENGINE_FIELDS(DropRate, ENGINE_FIELD(dropper) ENGINE_FIELD(rate))
        };

        std::string id;
        std::string name;
        std::string nameID;
        std::string desc;
        std::string iconSprite;
        std::vector<Appearance> apperancesChange;
        bool forSale = false;
        int buyPrice = 0;
        float buyPriceIAP = 0.0f;
        int sellPrice = 0;
        int maxQuantity = 0;  // 0 or less: no limit
        int rarity = 0;
        int tier = 0;
        std::string expiry;
        std::string expiryUnix;  // Unix milliseconds; empty = none
        std::string pathPrefix;
        std::string armourPrefix;
        std::string setTag;
        std::string itemType;
        std::string armourCode;  // empty for items
        std::vector<Upgrade> upgrades;
        PotionSetting potionSetting;
        std::vector<UpgradeByItem> upgradeByItems;
        bool dropAsItem = false;
        std::string dropPrefabName;
        int minDropAmt = 0;
        int maxDropAmt = 0;
        std::vector<DropRate> dropRates;
        SpellData spellData;

        bool isArmour() const { return !armourCode.empty(); }
        bool isMainHand() const { return armourCode == "Main Hand"; }
        bool isOffHand() const { return armourCode == "Off Hand"; }
        bool isBody() const { return armourCode == "Body"; }
        bool isHead() const { return armourCode == "Head"; }
        bool isDualHand() const { return armourCode == "Dual Hand"; }
        bool isPotion() const { return armourCode == "Potion"; }
        /// One of the four worn slots (not dual hand, not potion).
        bool isBodyArmour() const { return isMainHand() || isOffHand() || isBody() || isHead(); }

        /// Whether wearing the piece changes that part of the look.
        bool HasAppearance(Appearance::Type type) const;
        /// The level's upgrade, or null outside the list. Valid while the catalogue lives.
        Upgrade* GetUpgrade(int index);
        const Upgrade* GetUpgrade(int index) const;
        /// The level's first plus of that stat type, or null (also for a level outside the list).
        StatData::ValuePlus* GetStatPlus(CharData::Stat::Type type, int level);
        /// The icon's sprite name: the path's last piece, with "_<level + 1>" for worn pieces.
        std::string GetIconSprite(int level) const;

        /// baseHeal + healInc x level.
        float potionHeal(int level) const;
        /// baseCooldown + cdCooldownInc x level.
        float potionCooldown(int level) const;
        /// Independent copies of the effects, grown by their increments x level.
        std::vector<StatData::ValuePlus> potionEffects(int level) const;

        /// Index of the first drop rate of that dropper, -1 when none.
        int GetRateIndex(std::string_view dropper) const;

        /// A stack of this item: with randQuantity the drop amount is rolled, else 1.
        SimpleItem Simple(bool randQuantity) const;
        /// A stack of this item of that quantity and level.
        SimpleItem Simple(int quantity, int itemLevel = 0) const;
        /// The drop amount: minDropAmt up to maxDropAmt - 1; 1 for unset or reversed bounds.
        int RollDropQuantity() const;

        ENGINE_FIELDS_DECLARE(Item);
    };

    /// One offer of a shop or treasure box, with its price groups.
    class ItemCraft {
      public:
        std::string specialID;
        std::string itemId;  // the item or armour offered, or a treasure box's specialID
        std::string storeId;
        int quantity = 0;
        std::vector<CraftReq> craftReqs;
        int gemSkipCraft = 0;
        bool isTreasure = false;
        bool scaleWithTier = false;
        bool soldOut = false;
        bool cannotBuyWithGem = false;
        bool allowMaxAmtToOwn = false;
        int maxAmtToOwn = 0;
        int maxTimesToPurchase = 0;
        std::string currentGroupId = "default";
        int gemValue = 0;
        std::vector<int> quantityRand;

        /// Rolls the quantity from quantityRand (when given), then moves the coin and store-price
        /// lines behind the others, keeping each group's order.
        void InitRand();
        /// Copies of the lines of the price group in force (a non-empty groupId becomes it); with
        /// addMaxTier each quantity grows by 20 x maxItemTier (the save slot's highest item tier).
        std::vector<CraftReq> GetCraftReqByGroupID(const std::string& groupId, bool addMaxTier,
                                                   int maxItemTier);
        /// Puts one of the distinct groups, picked uniformly, in force; nothing without lines.
        void ChooseGroup();
        /// An independent copy with InitRand applied; a shop line sets the owned limit and, when its
        /// min is below its max, a quantity from min to max (both included).
        std::shared_ptr<ItemCraft> Clone(const Shop::Item* shopItemData = nullptr) const;

        ENGINE_FIELDS_DECLARE(ItemCraft);
    };

    class ArmourCodeAndSet {
      public:
        std::string type;
        std::vector<std::string> ids;

        ENGINE_FIELDS(ArmourCodeAndSet, ENGINE_FIELD(type) ENGINE_FIELD(ids))
    };

    using ItemPtr = std::shared_ptr<Item>;
    using CraftPtr = std::shared_ptr<ItemCraft>;
    using ShopPtr = std::shared_ptr<Shop>;

    int itemIdCount = -1;
    std::vector<std::string> armourCodes;
    std::vector<std::string> itemTypes;
    std::vector<ArmourCodeAndSet> armourCodeAndSets;
    std::vector<ItemPtr> items;
    std::vector<ItemPtr> armours;
    std::vector<std::string> armourSet_0, armourSet_1, armourSet_2, armourSet_3, armourSet_4;
    std::vector<ArmourSet> armourSet_T0, armourSet_T1, armourSet_T2, armourSet_T3, armourSet_T4;
    ArmourSetListWrapper armourWrapper;
    std::vector<CraftPtr> itemCrafts;
    std::vector<ShopPtr> shops;
    std::vector<ShopPtr> treasureBoxes;

    /// The catalogue from "Data/ItemDataJSON", else the XML "Data/ItemData"; none when neither
    /// exists or the one found does not read (logged).
    static std::shared_ptr<ItemData> Load();

    // ---- item lookups ----
    /// By id, items first (when useItem), then armours (when useArmour); none for an empty id or
    /// an empty item list.
    ItemPtr GetItemAll(std::string_view id, bool useItem = true, bool useArmour = true) const;
    ItemPtr GetItem(std::string_view id) const { return GetItemAll(id, true, false); }
    ItemPtr GetArmour(std::string_view id) const { return GetItemAll(id, false, true); }
    ItemPtr GetItemByName(std::string_view name) const;
    ItemPtr GetArmourByName(std::string_view name) const;
    /// By name or nameID, items first, then armours; none when the item list is empty.
    ItemPtr GetItemAllByName(std::string_view name, bool useItem = true, bool useArmour = true) const;
    /// Every armour of that slot code, in order.
    std::vector<ItemPtr> GetArmoursByCategory(std::string_view code) const;
    /// Every worn piece whose non-empty setTag equals the tag.
    std::vector<ItemPtr> GetArmoursByTag(std::string_view tag) const;
    /// The first of GetArmoursByTag in that slot.
    ItemPtr GetArmourByTag(std::string_view tag, std::string_view armourCode) const;

    /// "<itemType>/<name>" per item.
    std::vector<std::string> itemList() const { return GetItemList("/"); }
    /// "<armourCode>/<name>" per armour.
    std::vector<std::string> armourList() const { return GetArmourList("/"); }
    std::vector<std::string> GetItemList(std::string_view div) const;
    std::vector<std::string> GetArmourList(std::string_view div) const;
    std::vector<std::string> itemIdList() const;
    std::vector<std::string> armourIdList() const;

    /// The loot of one defeated enemy: items (never armours) in catalogue order, each at most
    /// once; every rate is scaled by 1 + extraRate. The event item takes part only while a special
    /// event runs and before its expiry.
    std::vector<ItemPtr> ItemsToDrop(std::string_view dropper, float extraRate) const;

    static bool HasArmourSet(const std::vector<ArmourSet>& sets, std::string_view setName);

    // ---- offers, shops, treasure boxes ----
    CraftPtr GetItemCraft(std::string_view specialID) const;
    CraftPtr GetItemCraftByItemID(std::string_view itemId) const;
    /// For editing tools: every craft's specialID, and the name of what it offers (" - n" added
    /// when n earlier names start with the same text).
    std::pair<std::vector<std::string>, std::vector<std::string>> GetCraftableItemLists() const;

    ShopPtr GetShop(std::string_view name) const { return GetShopByName(name); }
    ShopPtr GetShopByName(std::string_view name) const;
    ShopPtr GetShopByID(std::string_view id) const;
    /// Among shops whose isIAP equals getIAP: with getIAP the first one, else the first of that world.
    ShopPtr GetShopByWorld(std::string_view world, bool getIAP) const;
    ShopPtr GetTreasureByID(std::string_view id) const;
    ShopPtr GetTreasureBox(std::string_view name) const;
    /// The first box whose isIAP equals getIAP and whose world matches.
    ShopPtr GetTreasureBoxByWorld(std::string_view world, bool getIAP) const;
    std::vector<std::string> treasureIDList() const;
    std::vector<std::string> treasureList() const;

    ENGINE_FIELDS_DECLARE(ItemData);
};
