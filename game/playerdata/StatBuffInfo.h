#pragma once
// One active battle buff in a unit's buff list. Skill fragments add and remove their own instance,
// so a unit's list holds shared pointers and removal goes by identity.
#include <cstdint>

#include "engine/json/Fields.h"

/// What a buff changes. The numbers are stored in skill data.
enum class StatType : std::int32_t {
    MAX_HP = 0,
    ATK,
    RANGE_ATK,
    DEF,
    MAG_DEF,
    MOVEMENT_SPEED,
    IMMOBILIZE,
    MUTE_ATTACK,
    SHIELDED,
    CRITICAL_RATE,
    MUTE_SKILL,
    ACCURACY,
    CHARGED,
    MELEE_KNOCKBACK_POWER,
    MELEE_KNOCKBACK_RESIST,
    RANGE_KNOCKBACK_POWER,
    RANGE_KNOCKBACK_RESIST,
    DODGE,
    GOLD_GAIN,
    ITEM_FIND,
    DISABLE_ATTACK_ANIM,
    BLOCK_REDUCTION,
    RANGE_PHYSICAL_DEF,
    RANGE_MAGICAL_DEF,
    BONUS_DAMAGE_IF_OPPONENT_STUNNED,
    CHARGE_DURATION_MTP,
    SHIELD_DURATION_MTP,
    POTION_DURATION_MTP,
    COIN_GAINED,
    SOUL_MARKED,
    CRITICAL_DAMAGE,
    POISON_MARKED,
    SOFT_SHIELDED,
};

/// How a buff combines: ADDICTIVE adds, MULTIPLY scales.
enum class StatModType : std::int32_t { ADDICTIVE = 0, MULTIPLY = 1 };

class StatBuffInfo {
  public:
    StatType statType = StatType::ATK;
    StatModType statModType = StatModType::ADDICTIVE;
    float increValue = 0.0f;

    StatBuffInfo() = default;
    StatBuffInfo(StatType type, StatModType mod, float value)
        : statType(type), statModType(mod), increValue(value) {}

    ENGINE_FIELDS(StatBuffInfo, ENGINE_FIELD(statType) ENGINE_FIELD(statModType) ENGINE_FIELD(increValue))
};
