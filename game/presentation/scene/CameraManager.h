#pragma once
// Sizes the cameras from the screen's shape so every phone shows the same width of the world
// (576 units at size ratio 1); taller phones see more above and below. Each camera of the
// settings is found by its object's tag when not set, sized, and lifted to its height once,
// when the manager is created.
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/sprite/CameraAnchor.h"
#include "game/frame/Singleton.h"

class CameraManager : public Singleton<CameraManager> {
  public:
    struct Setting {
        std::string camTag;
        engine::Ref<engine::Camera> camera;
        float sizeRatio = 1.0f;
        ENGINE_FIELDS(Setting, ENGINE_FIELD(camTag) ENGINE_FIELD(camera) ENGINE_FIELD(sizeRatio))
    };

    /// Finds and sizes every camera of the settings.
    void Init();
    /// Puts every camera at its height and the middle anchors at their offset.
    void UpdateCameraSize();
    /// The orthographic size a camera of this ratio gets on a screen of w x h pixels.
    static float OrthoSizeFor(float w, float h, float sizeRatio);

    void Awake() override;

    float mainCamFullHeight = -200.0f;
    float cam2DFullMidOffset = 0.0f;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> particleCamera;
    engine::Ref<engine::Camera> effectCamera;
    std::vector<Setting> cameraSettings;
    std::vector<engine::Ref<engine::CameraAnchor>> midAnchors;

    ENGINE_FIELDS(CameraManager, ENGINE_FIELD(mainCamFullHeight) ENGINE_FIELD(cam2DFullMidOffset)
                                     ENGINE_FIELD(cameraSettings) ENGINE_FIELD(midAnchors))
};
