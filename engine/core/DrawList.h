#pragma once
// What a frame shows, as a list of simple commands. Modules (UI, sprites, particles...) add their
// commands during the Draw phase; the backend then sorts and renders them. Headless runs build
// the list too, so tests can read what would be on screen.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

enum class DrawKind { Rect, Image, Text, Circle };

struct DrawCommand {
    DrawKind kind = DrawKind::Rect;
    // Sorting: layer (cameras by depth, then canvases over the world), then order, then submission.
    int layer = 0;
    int order = 0;
    Rect screenRect;          // pixels, origin bottom-left
    Color color;
    float rotation = 0.0f;    // degrees
    bool filled = true;
    bool flipX = false;
    std::string texture;      // bundle key of a picture; empty or missing draws a labelled placeholder
    Rect uv{0, 0, 1, 1};      // part of the picture, as shares from its bottom-left corner
    std::string text;         // Text: the content; Image placeholder: the label
    float fontSize = 0.0f;
    int align = 0;            // Text: 0 left, 1 centre, 2 right (middle vertically)
    std::string language;     // picks a font that covers the script
    bool hasClip = false;     // masks
    Rect clip;
    // Radial fills: the picture is cut to a wedge around `radialCenter` (0..1 inside screenRect),
    // from `radialStart` degrees (counter-clockwise from +x) through `radialSweep` (negative: clockwise).
    bool radial = false;
    Vector2 radialCenter{0.5f, 0.5f};
    float radialStart = 0.0f;
    float radialSweep = 360.0f;
};

class DrawList : public Service {
public:
    void OnPhase(Phase p) override {
        if (p == Phase::Input) commands_.clear();
    }
    void Add(DrawCommand c) { commands_.push_back(std::move(c)); }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    /// The screen the list is drawn to, in pixels (the window, or the headless size).
    Vector2 screenSize() const { return screenSize_; }
    void setScreenSize(Vector2 s) { screenSize_ = s; }
    static DrawList& Get();

private:
    std::vector<DrawCommand> commands_;
    Vector2 screenSize_{1080.0f, 1920.0f};
};

}  // namespace engine
