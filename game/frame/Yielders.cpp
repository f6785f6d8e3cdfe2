/*
 * Hands out references to waits held in function-local statics: a table keyed by duration for
 * timed waits, and one constant for each of the other two kinds.
 */
#include "game/frame/Yielders.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"

namespace {
std::unordered_map<float, engine::WaitForSeconds>& Table() {
    static std::unordered_map<float, engine::WaitForSeconds> table(100);
    return table;
}
}  // namespace

const engine::WaitForSeconds& Yielders::Get(float seconds) {
    if (std::isnan(seconds)) {
        // NaN never equals itself; without this every call would add an entry.
        engine::Log::Warning("Yielders.Get: not a number of seconds; waiting 0");
        seconds = 0.0f;
    }
    auto& table = Table();
    auto it = table.find(seconds);
    // References to unordered_map elements survive rehashing and nothing here erases entries, so a
    // returned wait stays valid as the table grows.
    if (it == table.end()) it = table.emplace(seconds, engine::WaitForSeconds(seconds)).first;
    return it->second;
}

const engine::WaitForEndOfFrame& Yielders::EndOfFrame() {
    static const engine::WaitForEndOfFrame wait{};
    return wait;
}

const engine::WaitForFixedUpdate& Yielders::FixedUpdate() {
    static const engine::WaitForFixedUpdate wait{};
    return wait;
}
