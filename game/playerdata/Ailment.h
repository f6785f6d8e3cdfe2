#pragma once
// One lasting condition on a fighter, as the item catalogue gives it for weapons and as blows make
// it. A plain value: each holder keeps its own copy.
#include <cstdint>

#include "engine/json/Fields.h"
#include "game/playerdata/CharData.h"

class Ailment {
  public:
    enum class Type : std::int32_t { Stun = 0, Poison = 1, Blind = 2, Buff = 3 };

    Type type = Type::Stun;
    float inflictTime = 0.0f;  // seconds
    float valueAmt = 0.0f;     // Poison: health per tick; Buff: amount added
    float valueRate = 0.0f;    // Poison: seconds between ticks
    CharData::Stat::Type valueType = CharData::Stat::Type::Emptiness;  // Buff: the stat raised

    Ailment() = default;
    Ailment(Type type_, float inflictTime_) : type(type_), inflictTime(inflictTime_) {}

    /// Every kind but a stun lets the fighter move.
    bool canMove() const { return type != Type::Stun; }

    ENGINE_FIELDS(Ailment, ENGINE_FIELD(type) ENGINE_FIELD(inflictTime) ENGINE_FIELD(valueAmt)
                               ENGINE_FIELD(valueRate) ENGINE_FIELD(valueType))
};
