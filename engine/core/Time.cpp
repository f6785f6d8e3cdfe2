/*
 * Provides game time and wall-clock time. Time reads the runtime's counters, kept as whole
 * microseconds so that sums do not drift, and turns them into float seconds on the way out. Clock
 * returns the system's UTC time or, once fixed, a chosen start that advances with the runtime's
 * unscaled time.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Runtime.h"

namespace engine {
namespace {
TimeState& ts() { return Runtime::Get().time(); }
constexpr double kMicro = 1e-6;
}  // namespace

// Inside a fixed step this returns the step length, so the same movement code works in both
// phases. The product is formed in double and narrowed last.
float Time::deltaTime() {
    auto& t = ts();
    if (t.inFixedStep) return fixedDeltaTime();
    return static_cast<float>(static_cast<double>(t.scaledMicros) * kMicro);
}
float Time::unscaledDeltaTime() { return static_cast<float>(static_cast<double>(ts().frameMicros) * kMicro); }
float Time::timeScale() { return ts().timeScale; }
// A negative scale becomes 0: time can stop but not run backwards.
void Time::setTimeScale(float s) { ts().timeScale = s < 0.0f ? 0.0f : s; }
float Time::tweenTimeScale() { return ts().tweenTimeScale; }
void Time::setTweenTimeScale(float s) { ts().tweenTimeScale = s < 0.0f ? 0.0f : s; }
float Time::time() {
    auto& t = ts();
    return static_cast<float>(static_cast<double>(t.inFixedStep ? t.fixedTimeMicros : t.timeMicros) * kMicro);
}
float Time::unscaledTime() { return static_cast<float>(static_cast<double>(ts().unscaledMicros) * kMicro); }
float Time::realtimeSinceStartup() { return unscaledTime(); }
int Time::frameCount() { return ts().frameCount; }
int Time::targetFrameRate() { return ts().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { ts().targetFrameRate = fps; }
bool Time::inFixedTimeStep() { return ts().inFixedStep; }
std::int64_t Time::deltaMicros() { return ts().inFixedStep ? kFixedStepMicros : ts().scaledMicros; }
std::int64_t Time::unscaledDeltaMicros() { return ts().frameMicros; }
// Unlike time(), this stays on frame time during a fixed step.
std::int64_t Time::timeMicros() { return ts().timeMicros; }
std::int64_t Time::unscaledTimeMicros() { return ts().unscaledMicros; }
std::int64_t Time::ToMicros(double seconds) {
    // Written as a negation so that NaN also gives 0.
    if (!(seconds > 0.0)) return 0;
    // 9.2e12 seconds is 9.2e18 microseconds, just under the int64 limit of about 9.22e18. Larger
    // inputs give half the limit, which leaves room to add a current time.
    if (seconds > 9.2e12) return INT64_MAX / 2;
    return static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

// ---- Clock ----
namespace {
struct ClockState {
    bool fixed = false;
    std::int64_t baseUtcMs = 0;
    std::int64_t baseUnscaledMicros = 0;
    int offsetMinutes = 0;
};
ClockState& cs() {
    static ClockState s;  // process-wide: reset by SetReal and by the runtime's reset
    return s;
}
}  // namespace

std::int64_t Clock::UtcNowMs() {
    auto& c = cs();
    if (c.fixed) {
        // With a base of 1000 ms set at 2000000 micros, a reading at 3500000 gives 1000 + 1500 =
        // 2500 ms. Unscaled time keeps it moving while the game is paused by timeScale; without a
        // runtime it stands still.
        std::int64_t elapsed = Runtime::Exists() ? Runtime::Get().time().unscaledMicros - c.baseUnscaledMicros : 0;
        return c.baseUtcMs + elapsed / 1000;
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int Clock::UtcOffsetMinutes() {
    auto& c = cs();
    if (c.fixed) return c.offsetMinutes;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC, so 19800 becomes 330 minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
}

void Clock::SetFixed(std::int64_t utcMs, int utcOffsetMinutes) {
    auto& c = cs();
    c.fixed = true;
    c.baseUtcMs = utcMs;
    c.offsetMinutes = utcOffsetMinutes;
    c.baseUnscaledMicros = Runtime::Exists() ? Runtime::Get().time().unscaledMicros : 0;
}
void Clock::SetReal() { cs() = ClockState{}; }
bool Clock::isFixed() { return cs().fixed; }

}  // namespace engine
