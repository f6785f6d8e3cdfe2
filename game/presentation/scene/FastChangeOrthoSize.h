#pragma once
// Arrangement step: gives a set of cameras one orthographic size while a scene is put together
// (run by name on the scene object; the game sizes its cameras through the camera manager).
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/json/Fields.h"
#include "game/frame/CachedObject.h"

class FastChangeOrthoSize : public CachedObject {
  public:
    /// Every camera of `cameras`, and `camera2D`, gets `size`.
    void ChangeOrthoSize();

    float size = 512.0f;
    std::vector<engine::Ref<engine::Camera>> cameras;
    engine::Ref<engine::Camera> camera2D;

    ENGINE_FIELDS(FastChangeOrthoSize, ENGINE_FIELD(size) ENGINE_FIELD(cameras) ENGINE_FIELD(camera2D))
};
