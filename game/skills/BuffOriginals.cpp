/*
 * Holds two shared multipliers that start at 1 and go back to 1 through a reset callback
 * registered on first access.
 */
#include "game/skills/BuffOriginals.h"

#include "engine/core/Runtime.h"

namespace {
float& Registered(float& value) {
    engine::Runtime::RegisterStaticReset([&value] { value = 1.0f; });
    return value;
}
}  // namespace

float& Buff_Knockback::oriMeleeKnockback() {
    static float value = 1.0f;
    // A static initialiser runs once, so later calls don't register again.
    static float& registered = Registered(value);
    return registered;
}

float& Buff_MoveMulti::oriMoveMulti() {
    static float value = 1.0f;
    static float& registered = Registered(value);
    return registered;
}
