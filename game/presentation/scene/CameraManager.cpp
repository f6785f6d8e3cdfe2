/*
 * Awake runs Init and then UpdateCameraSize, in that order because the second pass skips settings
 * whose camera has not been resolved. Both walk cameraSettings, from which Init also fills the
 * named camera references by tag. CAMERA_MANAGER hands the singleton to other objects.
 */
#include "game/presentation/scene/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"
#include "game/frame/CachedObject.h"

float CameraManager::OrthoSizeFor(float w, float h, float sizeRatio) {
    // A zero or negative width gives size 0 and avoids the division. At ratio 1, 1080 x 1920 gives
    // 512 and 1080 x 2160 gives 576; both show 2 x size x w / h = 576 units across.
    if (w <= 0.0f) return 0.0f;
    return h / w * 1080.0f / 1920.0f * 512.0f * sizeRatio;
}

void CameraManager::Awake() {
    Init();
    UpdateCameraSize();
}

void CameraManager::Init() {
    engine::Vector2 screen = engine::Screen::size();
    for (Setting& s : cameraSettings) {
        if (!s.camera) {
            engine::GameObject* g = engine::GameObject::FindWithTag(s.camTag);
            s.camera = engine::Ref<engine::Camera>(g ? g->GetComponent<engine::Camera>() : nullptr);
        }
        engine::Camera* cam = s.camera.get();
        if (!cam) {
            engine::Log::Warningf("No camera tagged \"{}\" to size", s.camTag);
            continue;
        }
        cam->setOrthographicSize(OrthoSizeFor(screen.x, screen.y, s.sizeRatio));
        if (s.camTag == "MainCamera")
            mainCamera = s.camera;
        else if (s.camTag == "ParticleCamera")
            particleCamera = s.camera;
        else if (s.camTag == "EffectCamera")
            effectCamera = s.camera;
    }
}

void CameraManager::UpdateCameraSize() {
    for (Setting& s : cameraSettings) {
        engine::Camera* cam = s.camera.get();
        if (!cam) continue;
        engine::Vector3 p = cam->transform()->position();
        // With the default fields and ratio 1 this is -200; an offset of 100 would give -250.
        p.y = s.sizeRatio * (mainCamFullHeight - 0.5f * cam2DFullMidOffset);
        cam->transform()->setPosition(p);
    }
    for (auto& a : midAnchors)
        if (engine::CameraAnchor* anchor = a.get())
            anchor->setOffset({anchor->offset().x, cam2DFullMidOffset});
}

// The service locator's accessor, beside the class it reads.
CameraManager* CachedObject::CAMERA_MANAGER() {
    return CameraManager::Instance();
}
