#pragma once
// Kinds of skill, perk and environment effects: the key of the particle factory's table and of
// the environment registry. The numbers are stored in editor data and must not change.
#include <cstdint>

enum class ParticleType : std::int32_t {
    NONE = 0,
    UI_HEAL = 1,
    GAINED_LOOT = 2,
    BLOW_LEAF_WIND = 3,
    DEFLECT_PROJECTILE = 4,
    CULTIST_LEADER_SKILL_STACK = 5,
    CULTIST_LEADER_SKILL_RELEASE = 6,
    DRILL_PARTICLE = 7,
    BLOCK_BUFF = 8,
    FORTRESS = 9,
    RETURN_DMG = 10,
    BLOCK_HEAL = 11,
    SHIELD_STUN = 12,
    SOUL_HEAL = 13,
    ASSAULT_BOOST = 14,
    DODGE_BUFF = 15,
    LIFE_DRAIN = 16,
    DROP_BUFF = 17,
    CRITICAL_BUFF = 18,
    DOUBLE_DURATION = 19,
    BUFF_ACC = 20,
    SURE_STUN = 21,
    QUDRATTACK = 22,
    SHIELD_DODGE_BUFF = 23,
    MDEF_MAX = 24,
    CRIDMG_BUFF = 25,
    SHIELD_HEAL = 26,
};
