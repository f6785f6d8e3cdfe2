#pragma once
// Keeps its object pinned to a point of a camera's view (a corner, an edge's middle or the
// centre) plus an offset in world units, so that screen furniture in the world follows every
// screen shape. It acts in LateUpdate, after the frame's moves, and keeps the object's depth.
// With no camera set it follows the main camera; with no camera at all it stays where it is.
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/json/Fields.h"

namespace engine {

class CameraAnchor : public Behaviour {
  public:
    enum class AnchorPoint {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    AnchorPoint anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(AnchorPoint p) { anchorPoint_ = p; }
    /// World units added to the anchor point.
    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 o) { offset_ = o; }
    /// The camera followed; null means the main camera.
    Camera* anchorCamera() const { return camera_.get(); }
    void setAnchorCamera(Camera* c) { camera_ = c; }

    /// Moves the object to its anchor now.
    void Reposition();
    void LateUpdate() override { Reposition(); }
    std::string_view typeName() const override { return "CameraAnchor"; }

    ENGINE_FIELDS(CameraAnchor,
                  ENGINE_FIELD_NAMED("anchorPoint", anchorPoint_) ENGINE_FIELD_NAMED("offset", offset_)
                      ENGINE_FIELD_NAMED("anchorCamera", camera_))

  private:
    AnchorPoint anchorPoint_ = AnchorPoint::MiddleCenter;
    Vector2 offset_;
    Ref<Camera> camera_;
};

}  // namespace engine
