#pragma once
// How a stat plus combines with the value it changes (shared with the stat model).
#include <cstdint>

enum class PlusType : std::int32_t {
    Addition = 0,  // value + amount, never below 0
    Multiply = 1,  // value x amount
    Replace = 2,   // amount
};
