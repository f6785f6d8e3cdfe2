#pragma once
// The kinds of floating combat text; each selects a template and its configuration in the
// floating-text factory's table. The numbers are stored in editor data and must not change.
#include <cstdint>

enum class FloatTextType : std::int32_t {
    NORMAL_PHYSIC = 0,
    CRITICAL_PLAYER = 1,
    DODGE_PLAYER = 2,
    MISS = 3,
    CHARGE = 4,
    BLOCK = 5,
    NORMAL_TWEEN = 6,
    NORMAL_ENEMY_TWEEN = 7,
    BLOCK_PLAYER_1 = 8,
    CRITICAL_ENEMY = 9,
    MISS_PLAYER = 10,
    MISS_ENEMY = 11,
    DODGE_ENEMY = 12,
    HEAL_PLAYER = 13,
    HEAL_PLAYER_UGUI = 14,
    HEAL_ENEMY = 15,
    BLOCK_PLAYER_2 = 16,
};
