#pragma once
// The base of everything drawn in the world (sprites, text meshes, skeletons). A renderer has a
// sorting layer and an order inside it; the world renderer draws each camera's renderers by
// layer, then order, then depth (farther first), then creation. A renderer draws while it is
// enabled on an active object, whether or not the component that animates it is enabled.
//
// Visibility: a renderer is visible while it is enabled, on an active object and inside the view
// of a camera that draws its object's layer. When that changes, every VisibilityListener on its
// object hears OnBecameVisible or OnBecameInvisible during the Draw phase, after the frame's
// commands are made (enabled or not, as messages reach every script of the object).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DrawList.h"
#include "engine/core/Math.h"
#include "engine/json/Fields.h"

namespace engine {

class Camera;

/// One camera's view as renderers see it while they add their commands.
struct RenderView {
    const Camera* camera = nullptr;
    int layer = 0;               // the draw-list layer of this camera
    Vector2 cameraPosition;      // world
    Vector2 screenSize;          // pixels
    float pixelsPerUnit = 1.0f;  // screen pixels per world unit

    /// A world point in screen pixels (origin bottom-left).
    Vector2 ToScreen(Vector2 world) const {
        return {(world.x - cameraPosition.x) * pixelsPerUnit + screenSize.x * 0.5f,
                (world.y - cameraPosition.y) * pixelsPerUnit + screenSize.y * 0.5f};
    }
};

/// A world quad: where a picture sits, what it shows and how.
struct WorldQuad {
    Vector2 position;           // world point the pivot sits on
    Vector2 size;               // world size (may be negative on an axis to mirror it)
    Vector2 pivot{0.5f, 0.5f};  // share of the size, from the bottom-left
    float rotation = 0.0f;      // degrees, about the pivot
};

/// The axis-aligned world box a quad covers.
Rect QuadBounds(const WorldQuad& q);
/// An image command for a quad seen through a view (flips folded into flipX and rotation).
DrawCommand QuadCommand(const RenderView& view, const WorldQuad& q, bool flipX, bool flipY);

/// Components that hear when a renderer on their object comes into or leaves every camera's view.
class VisibilityListener {
  public:
    virtual ~VisibilityListener() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

class Renderer : public Behaviour {
  public:
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void setSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    /// Seen by a camera in the last drawn frame.
    bool isVisible() const { return visible_; }

    /// The world box the renderer covers now; false when it has nothing to draw.
    virtual bool GetWorldBounds(Rect& out) const = 0;
    /// Adds the renderer's commands as seen through one camera, at the given draw order.
    virtual void Render(const RenderView& view, int order, std::vector<DrawCommand>& out) const = 0;

    ENGINE_FIELDS(Renderer, ENGINE_FIELD_NAMED("sortingLayerName", sortingLayerName_)
                                ENGINE_FIELD_NAMED("sortingOrder", sortingOrder_))

  protected:
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;

  private:
    friend class WorldRenderer;
    bool visible_ = false;
};

}  // namespace engine
