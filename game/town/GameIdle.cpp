#include "game/town/GameIdle.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeStatic.h"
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

namespace {
struct FromMenuTag {};
struct HasRewardTag {};
struct BadStampTag {};
}  // namespace

bool& GameIdle::fromMenu() {
    return engine::RuntimeStatic<bool, FromMenuTag>();
}

bool& GameIdle::hasReward() {
    return engine::RuntimeStatic<bool, HasRewardTag>();
}

std::string GameIdle::GetSavedTime() {
    const std::string stamp = engine::PlayerPrefs::GetString("LAST_IDLE_TIME_UNIX", "");
    return stamp.empty() ? std::to_string(engine::Clock::UtcNowMs()) : stamp;
}

std::int64_t GameIdle::GetTimeSpan(bool checkFromMenu, bool) {
    const std::string stamp = GetSavedTime();
    std::int64_t ms = 0;
    const char* end = stamp.data() + stamp.size();
    auto [ptr, ec] = std::from_chars(stamp.data(), end, ms);
    if (ec != std::errc() || ptr != end) {
        bool& logged = engine::RuntimeStatic<bool, BadStampTag>();
        if (!logged) engine::Log::Warningf("Idle stamp '{}' is not a number; counted as now", stamp);
        logged = true;
        return 0;
    }
    if (checkFromMenu && !fromMenu()) return 0;
    const std::int64_t now = engine::Clock::UtcNowMs();
    // A stamp of 0 or far in the past must not overflow the difference.
    if (ms < 0 && now > INT64_MAX + ms) return INT64_MAX;
    return now - ms;
}
