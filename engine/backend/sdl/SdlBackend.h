#pragma once
// A real window (or an offscreen surface for screenshots): the mouse as touch, Escape as the
// back key, minimise and close sending the pause event first. Each frame it renders the frame's
// draw list sorted by layer and order (submission order breaks ties): rectangles, pictures from
// the bundle (with fills, slices, alpha and mask clips; a labelled placeholder when the picture is
// missing) and texts through SDL2_ttf in a font chosen per script. It also gives the engine the
// window's size, the system clipboard and the browser, and measures texts on the real fonts.
#include <memory>
#include <string>

#include "engine/core/Backend.h"

namespace engine {

class SdlBackend : public Backend {
  public:
    /// Opens the window (or an offscreen surface when `offscreen`); null when SDL cannot start.
    static std::unique_ptr<SdlBackend> Create(int width, int height, bool offscreen);
    ~SdlBackend() override;
    void PollInput() override;
    void Draw() override;
    /// An offscreen surface has no window: the run is headless (stepped, no real-time pacing).
    bool headless() const override;
    /// Writes the next drawn frame as a PNG (before it is presented).
    void RequestScreenshot(const std::string& path) { screenshotPath_ = path; }
    /// True once a requested screenshot was written.
    bool screenshotWritten() const { return screenshotWritten_; }

    struct Impl;

  private:
    bool SaveScreenshot(const std::string& path);
    std::shared_ptr<Impl> impl_;
    std::string screenshotPath_;
    bool screenshotWritten_ = false;
    SdlBackend();
};

/// True when a display is reachable (DISPLAY or WAYLAND_DISPLAY set).
bool DisplayAvailable();

}  // namespace engine
