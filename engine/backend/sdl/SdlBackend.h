#pragma once
// A real window: a portrait window, the mouse as touch, Escape and Backspace as the back key,
// minimise and close sending the pause event first. Draws a placeholder per active object.
#include <memory>
#include <string>

#include "engine/core/Backend.h"

namespace engine {

class SdlBackend : public Backend {
public:
    /// Opens the window (or an offscreen surface when `offscreen`); false when SDL cannot start.
    static std::unique_ptr<SdlBackend> Create(int width, int height, bool offscreen);
    ~SdlBackend() override;
    void PollInput() override;
    void Draw() override;
    bool headless() const override { return false; }
    /// Writes the next drawn frame as a PNG (before it is presented).
    void RequestScreenshot(const std::string& path) { screenshotPath_ = path; }
    /// True once a requested screenshot was written.
    bool screenshotWritten() const { return screenshotWritten_; }

private:
    struct Impl;
    bool SaveScreenshot(const std::string& path);
    std::unique_ptr<Impl> impl_;
    std::string screenshotPath_;
    bool screenshotWritten_ = false;
    SdlBackend();
};

/// True when a display is reachable (DISPLAY or WAYLAND_DISPLAY set).
bool DisplayAvailable();

}  // namespace engine
