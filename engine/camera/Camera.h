#pragma once
// Orthographic cameras. A camera looks along +z from its object's position and shows
// 2 x orthographicSize world units of height across the whole screen, and aspect times that of
// width (the screen's aspect, so pixels stay square). Its tag (the object's tag) names its role:
// "MainCamera", "ParticleCamera", "EffectCamera". Cameras draw in order of depth (lower first, equal depths
// in creation order), each over the one before, and every canvas draws over all of them. A camera draws the
// objects whose layer is in its culling mask. The camera's rotation is not applied: the game is flat and its
// cameras only move.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/json/Fields.h"

namespace engine {

struct RenderView;

class Camera : public Behaviour {
  public:
    /// Half the visible height, in world units.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size);
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }
    /// Bit n set: objects on layer n are drawn (all layers by default).
    int cullingMask() const { return cullingMask_; }
    void setCullingMask(int mask) { cullingMask_ = mask; }
    /// Width over height of the view: the screen's.
    float aspect() const;

    /// World point to screen pixels (origin bottom-left); z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// Screen pixels to a world point; z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// The world box the camera shows.
    Rect viewRect() const;
    /// Screen pixels per world unit.
    float pixelsPerUnit() const;
    /// True when the camera draws objects on this layer.
    bool DrawsLayer(int layer) const;
    /// The view renderers draw through, at a draw-list layer.
    RenderView MakeView(int drawLayer) const;

    /// The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    /// Enabled cameras on active objects, in drawing order (depth, then creation).
    static std::vector<Camera*> allCameras();

    std::string_view typeName() const override { return "Camera"; }

    ENGINE_FIELDS(Camera,
                  ENGINE_FIELD_NAMED("orthographicSize", orthographicSize_)
                      ENGINE_FIELD_NAMED("depth", depth_) ENGINE_FIELD_NAMED("cullingMask", cullingMask_))

  private:
    float orthographicSize_ = 5.0f;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
};

}  // namespace engine
