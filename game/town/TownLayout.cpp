/*
 * Turns a house's unlock text into a route and stage and asks the save slot whether that stage is
 * complete; empty text means unlocked, unreadable text locked.
 */
#include "game/records/TownLayout.h"

#include <charconv>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/RuntimeStatic.h"
#include "game/playerdata/SaveSlot.h"

namespace {
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Leftover characters count as failure, so "4a" is refused.
    return ec == std::errc() && ptr == end;
}

struct BadUnlockTag {};
}  // namespace

std::optional<std::pair<int, int>> TownLayout::House::ParseStage(std::string_view text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    int route = 0, stage = 0;
    if (!ParseInt(text.substr(0, dash), route) || !ParseInt(text.substr(dash + 1), stage))
        return std::nullopt;
    return std::pair{route, stage};
}

bool TownLayout::House::IsUnlocked(const SaveSlot& slot) const {
    if (levelToUnlock.empty()) return true;
    const auto stage = ParseStage(levelToUnlock);
    if (!stage) {
        // Warns once per distinct text, so a second house with the same text logs nothing.
        auto& logged = engine::RuntimeStatic<std::set<std::string>, BadUnlockTag>();
        if (logged.insert(levelToUnlock).second)
            engine::Log::Warningf("House '{}' has the unlock stage '{}', which is not R-S; it stays locked",
                                  name, levelToUnlock);
        return false;
    }
    // The text counts from 1 and the slot from 0: "2-3" asks for StageIsComplete(1, 2).
    return slot.StageIsComplete(stage->first - 1, stage->second - 1);
}
