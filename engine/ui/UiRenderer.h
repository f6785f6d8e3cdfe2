#pragma once
// Walks the canvases and draws them. Before pointer dispatch and again before drawing, root
// canvases are fitted to the screen and, when anything layout reads has changed since the last
// time (a rectangle's size, the objects shown, a text, a picture, a layout setting, the screen),
// layout groups are applied top-down; then the graphics are listed in draw order: canvases by sorting layer,
// order and the order they were found in (root canvases in creation order, nested override canvases where
// they are met), and inside a canvas depth-first in hierarchy order. The same list answers raycasts, so what
// is hit is what is drawn on top.
//
// World renderers (sprites, skeletons, particles, text meshes) under a canvas draw with it, in its
// hierarchy order among its graphics, faded by its groups and cut by its masks; world units there
// are screen pixels. Renderers that follow one another with no graphic between them sort among
// themselves as a camera would sort them (layer, order, farther first), so a scene of figures kept
// under a canvas keeps its own stacking. They take no rays.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/DrawList.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Renderer;

struct UiItem {
    Graphic* graphic = nullptr;    // null for a world renderer drawn with the canvas
    Renderer* renderer = nullptr;  // set instead of the graphic
    float z = 0.0f;                // the renderer's depth
    int layer = 0;                 // draw layer
    int order = 0;
    float groupAlpha = 1.0f;
    bool raycastable = true;  // canvas groups above let rays through
    bool drawn = true;        // false for a mask that hides its own graphic
    bool hasClip = false;
    Rect clip;
};

class UiRenderer : public Service {
  public:
    UiRenderer();
    ~UiRenderer() override;
    void OnPhase(Phase p) override;
    /// Something layout reads has changed: the next collect lays the canvases out again.
    static void MarkLayoutDirty();
    /// Fits canvases, applies layouts and lists every live graphic in draw order. The list is
    /// the renderer's own and holds until the next collect.
    const std::vector<UiItem>& Collect();
    static UiRenderer& Get();
    /// Live canvases, in creation order (kept on enable and disable).
    void OnBehaviourLive(Behaviour& b, bool live) override;

    /// One canvas's items (a root canvas, or a nested one that sorts on its own).
    struct Batch {
        int layerIndex = 0;
        int order = 0;
        std::vector<UiItem> items;
    };

  private:
    void DrawRenderer(const UiItem& it);
    // Working lists kept across frames, so a frame's collect allocates nothing once they have grown.
    std::vector<std::pair<GameObject*, Canvas*>> roots_;
    std::vector<Batch> batches_;
    std::vector<Batch*> order_;
    std::vector<UiItem> items_;
    std::vector<DrawCommand> commands_;
    static UiRenderer* current_;
    BehaviourList canvases_;
    std::uint64_t layoutVersion_ = 1, laidOutVersion_ = 0;
    std::uint64_t laidOutShape_ = 0;
    Vector2 laidOutScreen_;
    bool layingOut_ = false;
};

}  // namespace engine
