#pragma once
// What the last frame spent in each of its sections, in microseconds of the steady clock. The
// frame reads the clock only at section boundaries, so keeping it costs a dozen reads a frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

struct FrameProfile {
    /// The frame's sections, in the order the frame runs them.
    enum Section : std::size_t {
        Input,       // backend events, pointer dispatch
        MainThread,  // work handed back from other threads
        FixedSteps,  // every fixed step: FixedUpdate, physics and triggers, fixed-step waits
        Update,      // pending Starts, then Update
        Tweens,      // tweens and delayed calls
        Routines,    // routines waiting on the next frame, on time or on a condition
        LateUpdate,
        Draw,        // draw commands of the world and the UI
        Present,     // the backend renders them
        EndOfFrame,  // routines waiting on the end of the frame
        Destroy,     // the deferred destruction flush
        SceneLoad,   // scene loads asked for during the frame
        kCount
    };
    static constexpr std::array<std::string_view, kCount> kNames = {
        "input",       "main thread", "fixed steps", "update",       "tweens",  "routines",
        "late update", "draw",        "present",     "end of frame", "destroy", "scene load"};

    /// The section's name for reports.
    static constexpr std::string_view name(std::size_t section) {
        return section < kCount ? kNames[section] : std::string_view("?");
    }

    std::array<std::int64_t, kCount> micros{};  // the last frame's, per section
    std::int64_t totalMicros = 0;               // the whole last frame
    int frame = 0;                              // the frame these figures are of (0: none yet)
};

}  // namespace engine
