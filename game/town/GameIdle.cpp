#include "game/town/GameIdle.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

std::string& GameIdle::Stored() {
    static std::string value;
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { Stored().clear(); });
        return true;
    }();
    (void)registered;
    return value;
}

void GameIdle::StartGameServerTime(const std::string& value) {
    if (value.empty()) {
        Stored().clear();
        return;
    }
    std::int64_t ms = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, ms);
    if (ec != std::errc() || ptr != end) {
        engine::Log::Warningf("Server start time '{}' is not a number; using the current time", value);
        ms = engine::Clock::UtcNowMs();
    }
    Stored() = std::to_string(ms);
}

const std::string& GameIdle::startGameServerTime() {
    return Stored();
}

void GameIdle::DeleteIdleTime() {
    engine::PlayerPrefs::DeleteKey("LAST_IDLE_TIME_UNIX");
}

void GameIdle::ReInitText() {
    // No reward can wait yet: the idle-reward popup comes with the town's idle rewards, and its
    // text is built in the current language when it opens.
}
