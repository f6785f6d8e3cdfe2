#pragma once
// Screen metrics, the design camera size and a clock-based seed for the shared generator. The
// seed is small (a sum of date parts), so re-seeded sequences repeat on days with equal sums;
// the game relies on that only for variety, never for uniqueness.
#include "engine/core/Math.h"

class Instant {
  public:
    /// Local year + month + day + hour + minute + second + millisecond, read at one instant.
    static int RandomSeed();
    /// Screen height / width.
    static float aspectRatio();
    /// Screen width / height.
    static float aspectRatioRev();
    /// Screen width / 1024.
    static float ScreenRatio();
    /// The main camera's orthographic size; the design size (logged) when there is no main camera.
    static float CamOrthoSize();
    /// The design orthographic size.
    static float CamOrthoSizeOri() { return 96.0f; }
    /// Where objects are parked out of sight.
    static engine::Vector3 AssetHidePos() { return {0.0f, 0.0f, -1000.0f}; }
    /// The screen is exactly 1136 x 640 pixels.
    static bool IsPhone5();
    /// The screen is exactly 750 pixels high.
    static bool IsPhone6();
    /// True on frames whose number is a multiple of `_count` (never for a count of 0 or less).
    static bool FrameCountReached(int _count);
    /// FrameCountReached with half the target frame rate, rounded.
    static bool FrameCountReachedHalf();
};
