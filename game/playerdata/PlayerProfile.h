#pragma once
// The player's profile, and the two one-field records the slot keeps per item and per building.
#include <string>
#include <utility>

#include "engine/json/Fields.h"

class PlayerProfile {
  public:
    std::string name;

    /// A name has been entered.
    bool isReady() const { return !name.empty(); }

    ENGINE_FIELDS(PlayerProfile, ENGINE_FIELD(name))
};

class ItemSave {
  public:
    std::string id;

    ItemSave() = default;
    explicit ItemSave(std::string id_) : id(std::move(id_)) {}

    ENGINE_FIELDS(ItemSave, ENGINE_FIELD(id))
};

class BuildingSave {
  public:
    std::string id;
    int state = 0;

    BuildingSave() = default;
    explicit BuildingSave(std::string id_) : id(std::move(id_)) {}

    ENGINE_FIELDS(BuildingSave, ENGINE_FIELD(id) ENGINE_FIELD(state))
};
