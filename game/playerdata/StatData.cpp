/*
 * Converts the small stat records between their text-named and enumerated forms, and starts timed
 * effects from them.
 */
#include "game/playerdata/StatData.h"

#include <fmt/format.h>

CharData::Stat::Type StatData::Value::type() const {
    return CharData::Stat::ParseTypeOrLog(typeID).value_or(CharData::Stat::Type::Emptiness);
}

std::string StatData::ValuePlus::debug() const {
    return fmt::format("<color=red>{}</color>, {}, <color=blue>{}</color>", typeID, value,
                       CharData::Stat::PlusTypeName(plusType));
}

StatData::ValuePlus StatData::ValuePlusType::ConvertToVP() const {
    // isPercent has no source here and stays false in the result.
    return StatData::ValuePlus(std::string(CharData::Stat::TypeEnumName(type)), value, plusType, duration);
}

// The countdown starts at the full duration; plusType is not carried over.
StatPlusEffect::StatPlusEffect(const StatData::ValuePlus& plus)
    : type(plus.type()), timer(plus.duration), value(plus.value) {}
