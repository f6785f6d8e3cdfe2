#pragma once
// The frame clock. Only the loop advances it, in integer microseconds, so fixed steps of 0.02 s
// never drift; every reader sees the same values for the whole frame.
#include <cstdint>

namespace engine {

struct TimeState {
    std::int64_t frameMicros = 0;         // unscaled length of the current frame
    std::int64_t scaledMicros = 0;        // scaled length of the current frame
    std::int64_t timeMicros = 0;          // scaled time since start
    std::int64_t unscaledMicros = 0;      // unscaled time since start
    std::int64_t fixedAccumulator = 0;    // scaled time not yet taken by fixed steps
    std::int64_t fixedTimeMicros = 0;     // scaled time of the last fixed step
    float timeScale = 1.0f;
    float tweenTimeScale = 1.0f;
    int frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
};

class Time {
public:
    static constexpr std::int64_t kFixedStepMicros = 20000;
    /// Fixed steps one frame may run before the rest of a long frame is dropped.
    static constexpr int kMaxFixedStepsPerFrame = 16;

    /// Scaled length of this frame in seconds (the fixed step inside FixedUpdate).
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return 0.02f; }
    static float timeScale();
    static void setTimeScale(float s);
    /// The tween library's own global scale, applied on top of the engine's.
    static float tweenTimeScale();
    static void setTweenTimeScale(float s);
    /// Scaled seconds since start.
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static int frameCount();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static bool inFixedTimeStep();

    static std::int64_t deltaMicros();
    static std::int64_t unscaledDeltaMicros();
    static std::int64_t timeMicros();
    static std::int64_t unscaledTimeMicros();

    static std::int64_t ToMicros(double seconds);
};

/// Calendar time. Real by default; tests fix it, after which it moves with the unscaled clock.
class Clock {
public:
    /// Now as Unix milliseconds, UTC.
    static std::int64_t UtcNowMs();
    /// Minutes east of UTC for local time.
    static int UtcOffsetMinutes();
    /// Now as local milliseconds (Unix epoch shifted by the offset).
    static std::int64_t LocalNowMs() { return UtcNowMs() + static_cast<std::int64_t>(UtcOffsetMinutes()) * 60000; }
    /// Fixes the date (tests); it then advances with the engine's unscaled time.
    static void SetFixed(std::int64_t utcMs, int utcOffsetMinutes = 0);
    /// Back to the machine's clock and zone.
    static void SetReal();
    static bool isFixed();
};

}  // namespace engine
