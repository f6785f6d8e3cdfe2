#pragma once
// Paces a real-time loop to a frame rate. A renderer that really waits for the display sets the
// pace itself; otherwise (no vsync, or vsync that does not block, as on a virtual display or a
// faster screen) the loop waits for a deadline that advances one period a frame. A late frame
// moves the deadline instead of piling up frames to catch up.
#include <chrono>

namespace engine {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(int framesPerSecond = 60);
    /// The renderer offers vsync (its present may wait for the display).
    void SetVsync(bool vsync) { vsync_ = vsync; }
    /// Called when a frame has been presented, at `now`; returns the moment to wait for before
    /// the next frame begins (`now` itself when no wait is needed).
    Clock::time_point FrameDone(Clock::time_point now);
    /// True while the display's vsync paces the frames, so the pacer adds no wait.
    bool displayPaced() const { return displayPaced_; }

  private:
    Clock::duration period_;
    bool vsync_ = false;
    bool started_ = false;
    bool displayPaced_ = false;
    Clock::time_point deadline_{};
    Clock::time_point lastDone_{};
    Clock::time_point lastWake_{};
    double busyAverage_ = 0.0;  // seconds from a wake to the frame's end, averaged
};

}  // namespace engine
