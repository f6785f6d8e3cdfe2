#pragma once
// The owner of a cached asset: the screen that loaded or fetched it. NONE is for loads that
// belong to no screen and stays required at all times after the first set-up.
#include <cstdint>

enum class CachedObjectTag : std::int32_t {
    NONE = 0,
    BLACKSMITH = 1,
    ALCHEMIST = 2,
    INVENTORY = 3,
    ACHIEVEMENT = 4,
    SKILLS = 5,
    PROFILE = 6,
    LEVEL_SELECT = 7,
    DELIVERY = 8,
    QUEST = 9,
    SHOP_SLOT = 10,
    DIVISION_QUEST = 11,
};
