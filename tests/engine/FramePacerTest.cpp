// The window loop's pacing, on made-up times: a fast frame waits for its deadline, a late one
// starts the schedule again instead of rushing, and a display that really waits sets the pace.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/FramePacer.h"

namespace {
using engine::FramePacer;
using Clock = FramePacer::Clock;
using us = std::chrono::microseconds;

/// Plays `frames` frames that each take `busy` (from the wake to the frame's end) and returns
/// the average time from one frame's start to the next.
double AveragePeriodMs(FramePacer& pacer, us busy, int frames, Clock::time_point& now) {
    Clock::time_point first = now;
    for (int i = 0; i < frames; ++i) {
        now += busy;
        Clock::time_point wake = pacer.FrameDone(now);
        EXPECT_GE(wake, now);
        now = wake;
    }
    return std::chrono::duration<double, std::milli>(now - first).count() / frames;
}

TEST(FramePacerTest, PacesToSixtyFramesASecondWhateverTheRendererSays) {
    struct Case {
        const char* name;
        bool vsync;
        us busy;  // a blocking vsync makes the present, so the frame, last a whole period
        double wantMs;
        bool displayPaced;
    } cases[] = {
        {"software renderer, cheap frame", false, us(2000), 1000.0 / 60.0, false},
        {"vsync that does not block (virtual display)", true, us(2000), 1000.0 / 60.0, false},
        {"vsync that waits for a 60 Hz display", true, us(16667), 16.667, true},
        {"frames slower than the rate", false, us(25000), 25.0, false},
    };
    for (const Case& c : cases) {
        FramePacer pacer(60);
        pacer.SetVsync(c.vsync);
        Clock::time_point now{};
        AveragePeriodMs(pacer, c.busy, 30, now);  // settle
        EXPECT_NEAR(AveragePeriodMs(pacer, c.busy, 120, now), c.wantMs, 0.05) << c.name;
        EXPECT_EQ(pacer.displayPaced(), c.displayPaced) << c.name;
    }
}

TEST(FramePacerTest, ALongFrameIsNotMadeUpWithABurstOfFrames) {
    FramePacer pacer(60);
    Clock::time_point now{};
    AveragePeriodMs(pacer, us(2000), 10, now);
    now += us(200000);  // a stall of a fifth of a second
    Clock::time_point wake = pacer.FrameDone(now);
    EXPECT_EQ(wake, now);  // late already: go on at once
    // The next frames are a period apart again, not back to back.
    EXPECT_NEAR(AveragePeriodMs(pacer, us(2000), 10, wake), 1000.0 / 60.0, 0.01);
}

}  // namespace
