#pragma once
// Small item-catalogue records: how a worn piece changes the knight's look, and a weapon's
// settings as key/value texts. Plain values.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Fields.h"

class Appearance {
  public:
    enum class Type : std::int32_t { Head = 0, Body = 1, Main_Hand = 2, Off_Hand = 3 };

    Type type = Type::Head;
    std::string sprite;  // asset id
    int tier = 0;

    ENGINE_FIELDS(Appearance, ENGINE_FIELD(type) ENGINE_FIELD(sprite) ENGINE_FIELD(tier))
};

class SpellData {
  public:
    class EffectKeyNValue {
      public:
        std::string key;
        std::string value;

        ENGINE_FIELDS(EffectKeyNValue, ENGINE_FIELD(key) ENGINE_FIELD(value))
    };

    std::string name;
    std::string path;
    std::vector<EffectKeyNValue> effects;

    ENGINE_FIELDS(SpellData, ENGINE_FIELD(name) ENGINE_FIELD(path) ENGINE_FIELD(effects))
};
