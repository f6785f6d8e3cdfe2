#pragma once
// A shop or a treasure box: named groups of entries from which a stock or a box's contents are
// drawn, and the saved stock of a shop.
//
// Rules:
// - A draw trims each group to its pick count, moving random entries to the group's leftover
//   pool; a group left short is refilled from the pools of the earlier groups, nearest first.
// - The catalogue stays as loaded: a draw writes its purchase limit and chosen group on its own
//   clone of the recipe, never on the catalogue's recipe.
// - A shop entry's quantity range includes max; a box entry's excludes it (a box entry whose max
//   is below its min gives min).
// - Random numbers come from the engine's one seeded generator.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/Fields.h"

class ItemData;
class InventoryController;

class Shop {
  public:
    enum class Type : std::int32_t { VILLAGE = 0, IAP = 1, EVENT = 2 };

    /// One entry of a group (also one row of a shop's saved stock).
    class Item {
      public:
        std::string id;
        int amt = 0;
        int min = 0;
        int max = 0;
        std::string shopGroupID;

        ENGINE_FIELDS(Item, ENGINE_FIELD(id) ENGINE_FIELD(amt) ENGINE_FIELD(min) ENGINE_FIELD(max)
                                ENGINE_FIELD(shopGroupID))
    };

    class Group {
      public:
        bool foldout = false;
        std::string name;
        int randomPickAmt = 0;
        std::vector<Item> purchasables;

        /// The first entry of that id; null when none.
        const Item* GetPurchasable(std::string_view id) const;
        bool HasPurchasable(std::string_view id) const { return GetPurchasable(id) != nullptr; }

        ENGINE_FIELDS(Group, ENGINE_FIELD(foldout) ENGINE_FIELD(name) ENGINE_FIELD(randomPickAmt)
                                 ENGINE_FIELD(purchasables))
    };

    /// A shop's saved stock: what was bought since the last refresh, and when that was.
    class Save {
      public:
        std::string refreshedTime;      // older time text
        std::string refreshedTimeUnix;  // Unix milliseconds; empty = never
        std::string name;
        std::vector<Item> purchases;

        Save() = default;
        explicit Save(std::string name_) : name(std::move(name_)) {}

        /// One more purchase of the entry booked under id (a new row when there is none).
        void PurchasedItem(std::string_view id);
        /// The entry booked under id was bought at least max times (max above 0).
        bool PurchasedItemIsMax(std::string_view id, int max) const;
        void ClearPurchases() { purchases.clear(); }

        ENGINE_FIELDS(Save, ENGINE_FIELD(refreshedTime) ENGINE_FIELD(refreshedTimeUnix) ENGINE_FIELD(name)
                                ENGINE_FIELD(purchases))
    };

    std::string specialID;
    std::string name;
    std::string world;  // world id
    bool isIAP = false;
    Type shopType = Type::VILLAGE;
    std::string treasureVisual;  // "A" to "D"
    bool descFoldout = false;
    std::string desc;
    bool isTreasure = false;
    std::string iconSprite;
    std::vector<Group> groups;

    /// The first group that has an entry of that id; null when none.
    const Group* GetGroupWithItem(std::string_view id) const;

    // The draws are templates over the catalogue type only because the catalogue's header includes
    // this one, so its nested records cannot be named here; Shop.cpp instantiates them for
    // ItemData and the default argument picks that.

    /// A new random stock: one clone of a recipe per offered entry, groups in order.
    template <class Data = ItemData>
    std::vector<std::shared_ptr<typename Data::ItemCraft>> GenerateRandomItems(
        const Data& itemData, const InventoryController* inventory, bool removeOwned) const;
    /// The stock a save books, rebuilt after a restart; empty for no save.
    template <class Data = ItemData>
    std::vector<std::shared_ptr<typename Data::ItemCraft>> GenerateItemsViaSave(const Data& itemData,
                                                                                const Save* save) const;
    /// A box's contents in random order.
    template <class Data = ItemData>
    std::vector<std::shared_ptr<typename Data::SimpleItem>> GenerateRandomTreasures(
        const Data& itemData, const InventoryController* inventory) const;

    /// The sold-out rule of a stock entry: the player owns its owned limit (where the recipe has
    /// one), or bought it as often as its stock limit since the last restock. bookingKey is the key
    /// the screen books the entry under in the save.
    template <class Craft>
    static bool IsSoldOut(const Craft& entry, const Save* save, std::string_view bookingKey,
                          const InventoryController* inventory);

    ENGINE_FIELDS(Shop, ENGINE_FIELD(specialID) ENGINE_FIELD(name) ENGINE_FIELD(world) ENGINE_FIELD(isIAP)
                            ENGINE_FIELD(shopType) ENGINE_FIELD(treasureVisual) ENGINE_FIELD(descFoldout)
                                ENGINE_FIELD(desc) ENGINE_FIELD(isTreasure) ENGINE_FIELD(iconSprite)
                                    ENGINE_FIELD(groups))
};
