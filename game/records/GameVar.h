#pragma once
// One dialogue game variable: an id and its text value, with the default it may be reset to.
// The same record is kept in the save slot's variable list.
#include <string>
#include <utility>

#include "engine/json/Fields.h"

class GameVar {
  public:
    std::string id;
    std::string value;
    bool canSetDefault = false;
    std::string defaultValue;

    GameVar() = default;
    explicit GameVar(std::string id_) : id(std::move(id_)) {}
    GameVar(std::string id_, std::string value_) : id(std::move(id_)), value(std::move(value_)) {}

    ENGINE_FIELDS(GameVar,
                  ENGINE_FIELD(id) ENGINE_FIELD(value) ENGINE_FIELD(canSetDefault) ENGINE_FIELD(defaultValue))
};
