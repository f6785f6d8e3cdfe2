#include "engine/core/FramePacer.h"

#include <algorithm>

namespace engine {

FramePacer::FramePacer(int framesPerSecond)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / std::max(1, framesPerSecond)))) {}

FramePacer::Clock::time_point FramePacer::FrameDone(Clock::time_point now) {
    if (!started_) {
        started_ = true;
        deadline_ = now + period_;
        lastWake_ = deadline_;
        return deadline_;
    }
    // Time from the wake to the end of this frame: with blocking vsync, the present's wait makes
    // it about a whole period.
    double busy = std::chrono::duration<double>(now - lastWake_).count();
    busy = std::max(0.0, busy);
    busyAverage_ = busyAverage_ <= 0.0 ? busy : busyAverage_ * 0.8 + busy * 0.2;
    double period = std::chrono::duration<double>(period_).count();
    displayPaced_ = vsync_ && busyAverage_ >= 0.75 * period;
    if (displayPaced_) {
        deadline_ = now;
    } else {
        // The next deadline follows the last one, so a late wake does not add up; a frame that
        // ran past it starts the schedule again from now.
        deadline_ = std::max(deadline_ + period_, now);
    }
    lastWake_ = deadline_;
    return deadline_;
}

}  // namespace engine
