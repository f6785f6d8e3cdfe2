/*
 * Small stateless helpers that read the clock, screen, camera and frame counter anew on each call.
 */
#include "game/frame/Instant.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Screen.h"
#include "game/frame/DateTime.h"

// Adds up the date and time parts: 2024-05-10 12:30:15.500 gives 2596.
int Instant::RandomSeed() {
    DateTime now = DateTime::Now();
    return now.Year() + now.Month() + now.Day() + now.Hour() + now.Minute() + now.Second() +
           now.Millisecond();
}

// The casts come before the division, since 1080 / 1920 in integers would be 0 instead of 0.5625.
float Instant::aspectRatio() {
    return static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
}
float Instant::aspectRatioRev() {
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}
float Instant::ScreenRatio() {
    return static_cast<float>(engine::Screen::width()) / 1024.0f;
}
float Instant::CamOrthoSize() {
    if (engine::Camera* cam = engine::Camera::main()) return cam->orthographicSize();
    engine::Log::Warning("Instant.CamOrthoSize: no main camera; using the design size");
    return CamOrthoSizeOri();
}
bool Instant::IsPhone5() {
    return engine::Screen::width() == 1136 && engine::Screen::height() == 640;
}
bool Instant::IsPhone6() {
    return engine::Screen::height() == 750;
}

bool Instant::FrameCountReached(int _count) {
    // A count of 0 would make the modulo below divide by zero.
    if (_count <= 0) {
        engine::Log::Warningf("FrameCountReached: a count of {} never matches", _count);
        return false;
    }
    return engine::Time::frameCount() % _count == 0;
}

// True about twice a second at the target rate: 60 gives every 30th frame. By default nearbyint
// rounds halves to even, so 25 gives 12.
bool Instant::FrameCountReachedHalf() {
    return FrameCountReached(
        static_cast<int>(std::nearbyint(static_cast<float>(engine::Time::targetFrameRate()) * 0.5f)));
}
