#pragma once
// A shop or a treasure box: named groups of entries from which a stock or a box's contents are
// drawn. Catalogue content, read with the item catalogue; the draws belong with the shop screens.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/Fields.h"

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

    ENGINE_FIELDS(Shop, ENGINE_FIELD(specialID) ENGINE_FIELD(name) ENGINE_FIELD(world) ENGINE_FIELD(isIAP)
                            ENGINE_FIELD(shopType) ENGINE_FIELD(treasureVisual) ENGINE_FIELD(descFoldout)
                                ENGINE_FIELD(desc) ENGINE_FIELD(isTreasure) ENGINE_FIELD(iconSprite)
                                    ENGINE_FIELD(groups))
};
