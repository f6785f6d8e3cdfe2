// The main camera: its transform and follow component fetched once, its home position, the shake
// and the particle camera's depth swaps.

#include "engine/camera/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Global.h"
#include "game/frame/MainController.h"
#include "game/presentation/scene/CameraManager.h"
#include "game/presentation/scene/PlayerFollow.h"

engine::Transform* MainController::camTransform() {
    // With no main camera the flag stays false, so the next call looks again. An empty reference
    // also forces a new lookup, even after an earlier success.
    if (!tryGetCamera || !_camTransform) {
        if (engine::Camera* cam = engine::Camera::main()) {
            tryGetCamera = true;
            _camTransform = engine::Ref<engine::Transform>(cam->transform());
        }
    }
    return _camTransform.get();
}

PlayerFollow* MainController::CamFollow() {
    // The flag is set once a camera has been searched, so a camera without the component gives
    // null from then on with no further lookup.
    if (!tryGetCamFollow) {
        if (engine::Transform* cam = camTransform()) {
            tryGetCamFollow = true;
            camFollow = engine::Ref<PlayerFollow>(cam->gameObject()->GetComponent<PlayerFollow>());
        }
    }
    return camFollow.get();
}

// Only x comes from the camera's present position; y and z are fixed, with y chosen by the phone's
// shape. Shakes move y alone, so x can be read even in the middle of one.
engine::Vector3 MainController::GetCamOriPosition() {
    engine::Transform* cam = camTransform();
    const float x = cam ? cam->localPosition().x : 0.0f;
    return {x, Global::isTallPhone ? tallPhoneCameraY : -200.0f, -10.0f};
}

void MainController::ShakeCam(float amt, float time) {
    engine::Transform* cam = camTransform();
    if (!cam) return;
    // The running punch is killed and the camera put back home first; otherwise a second shake
    // would start from a displaced position and settle there. This ends other tweens on the
    // camera's transform too.
    engine::Tweens::KillTarget(cam);
    cam->setLocalPosition(GetCamOriPosition());
    engine::Tweens::PunchLocalPosition(cam, {0.0f, amt, 0.0f}, time, 10, 0.1f);
}

void MainController::StopShakeCam() {
    engine::Transform* cam = camTransform();
    if (!cam) return;
    engine::Tweens::KillTarget(cam);
    cam->setLocalPosition(GetCamOriPosition());
}

void MainController::CamParticleOnCam2d() {
    CameraManager* cams = CameraManager::Instance();
    if (engine::Camera* particle = cams ? cams->particleCamera.get() : nullptr) particle->setDepth(3.0f);
}

void MainController::Cam2dOnCamParticle() {
    CameraManager* cams = CameraManager::Instance();
    if (engine::Camera* particle = cams ? cams->particleCamera.get() : nullptr) particle->setDepth(2.0f);
}

void MainController::CamSwapParticleAnd2d(float duration) {
    CamParticleOnCam2d();
    engine::Ref<MainController> self(this);
    // The delayed call holds a reference and tests it, so nothing is touched if the controller has
    // gone before the duration ends.
    engine::Tweens::DelayedCall(this, duration, [self] {
        if (MainController* m = self.get()) m->Cam2dOnCamParticle();
    });
}
