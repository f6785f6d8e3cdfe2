#pragma once
// The small stat records of the catalogue: a named value, the same with a way of combining and a
// duration (a stat plus), a plus keyed by the enumeration, and a timed stat effect. Plain values:
// the catalogue files carry every field but `_type`.
#include <string>

#include "engine/json/Fields.h"

#include "game/frame/helpers/PlusType.h"
#include "game/playerdata/CharData.h"

struct StatData::Value {
    std::string typeID;  // text name of a stat type ("Magic Attack")
    CharData::Stat::Type _type = CharData::Stat::Type::Emptiness;  // kept for the file layout; not used
    float value = 0.0f;
    bool isPercent = false;  // display hint for item screens only

    Value() = default;
    explicit Value(std::string typeID_) : typeID(std::move(typeID_)) {}
    Value(std::string typeID_, float value_) : typeID(std::move(typeID_)), value(value_) {}

    /// The type named by typeID; Emptiness (with one log line) when it names none.
    CharData::Stat::Type type() const;

    ENGINE_FIELDS(StatData::Value, ENGINE_FIELD(typeID) ENGINE_FIELD_TRANSIENT(_type) ENGINE_FIELD(value)
                                       ENGINE_FIELD(isPercent))
};

struct StatData::ValuePlus : StatData::Value {
    PlusType plusType = PlusType::Addition;
    float duration = 0.0f;  // seconds, for timed uses; 0 for lasting pluses

    ValuePlus() = default;
    explicit ValuePlus(std::string typeID_) : Value(std::move(typeID_)) {}
    ValuePlus(std::string typeID_, float value_, PlusType plusType_, float duration_ = 0.0f)
        : Value(std::move(typeID_), value_), plusType(plusType_), duration(duration_) {}

    /// A rich-text line for developer displays.
    std::string debug() const;

    ENGINE_FIELDS(StatData::ValuePlus,
                  ENGINE_FIELDS_BASE(StatData::Value) ENGINE_FIELD(plusType) ENGINE_FIELD(duration))
};

struct StatData::ValuePlusType {
    CharData::Stat::Type type = CharData::Stat::Type::Emptiness;
    float value = 0.0f;
    PlusType plusType = PlusType::Addition;
    float duration = 0.0f;

    /// A plus named by the enumeration spelling ("Magic_Attack"), other fields copied.
    StatData::ValuePlus ConvertToVP() const;

    ENGINE_FIELDS(StatData::ValuePlusType,
                  ENGINE_FIELD(type) ENGINE_FIELD(value) ENGINE_FIELD(plusType) ENGINE_FIELD(duration))
};

/// A timed stat effect held by the knight's unit.
struct StatPlusEffect {
    CharData::Stat::Type type = CharData::Stat::Type::Emptiness;
    float timer = 0.0f;  // seconds left
    float value = 0.0f;

    StatPlusEffect() = default;
    explicit StatPlusEffect(const StatData::ValuePlus& plus);
};
