#pragma once
// The kind of an equipped piece as combat sees it: which attack animations the knight cycles and
// which duration bonus the piece's spell takes.
#include <cstdint>

enum class WeaponType : std::int32_t {
    NONE = 0,
    SWORD = 1,
    DAGGER = 2,
    HAMMER = 3,
    MACE = 4,
    SHIELD = 5,
    POTION = 6
};
