#pragma once
// A real window (or an offscreen surface for screenshots): the mouse as touch, Escape as the
// back key, minimise and close sending the pause event first. Each frame it renders the frame's
// draw list sorted by layer and order (submission order breaks ties): rectangles, pictures from
// the bundle (with fills, slices, alpha and mask clips; a labelled placeholder when the picture is
// missing) and texts through SDL2_ttf in a font chosen per script. It also gives the engine the
// window's size, the system clipboard and the browser, and measures texts on the real fonts.
// In a window the frame is drawn at the canvas's own size and shown scaled into the largest
// rectangle of the canvas's aspect, centred, with black bars; pointer positions go back through
// the same transform, so a resized window keeps its picture and its clicks.
#include <memory>
#include <string>

#include "engine/core/Backend.h"

namespace engine {

/// Where the canvas sits in a window: its top-left corner in window pixels and its scale.
struct Letterbox {
    float x = 0.0f, y = 0.0f, scale = 1.0f;
};
/// The largest rectangle of the canvas's aspect that fits the window, centred.
Letterbox FitCanvas(int windowWidth, int windowHeight, int canvasWidth, int canvasHeight);
/// The largest portrait size of the canvas's aspect that fits an area (the display's usable one).
void FitWindow(int areaWidth, int areaHeight, int canvasWidth, int canvasHeight, int& width, int& height);

class SdlBackend : public Backend {
  public:
    struct Config {
        int canvasWidth = 540, canvasHeight = 960;  // the size the game lays out and draws at
        int windowWidth = 0, windowHeight = 0;      // 0: the largest that fits the display
        bool offscreen = false;                     // an offscreen surface of the canvas's size
    };
    /// Opens the window (or an offscreen surface when `offscreen`); null when SDL cannot start.
    /// A window asks for an accelerated renderer with vsync and falls back to software.
    static std::unique_ptr<SdlBackend> Create(const Config& config);
    ~SdlBackend() override;
    void PollInput() override;
    void Draw() override;
    /// An offscreen surface has no window: the run is headless (stepped, no real-time pacing).
    bool headless() const override;
    /// The renderer waits for the display when it presents.
    bool vsync() const;
    /// The window's id for SDL events (0 offscreen).
    unsigned windowId() const;
    /// Writes the next drawn frame, as the window shows it, as a PNG (before it is presented).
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
