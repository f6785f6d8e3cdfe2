/*
 * Maps the component's enabled state to a slide between two local positions, with initiated
 * holding back tweens during start-up.
 */
#include "game/presentation/UIObjectController.h"

#include "engine/tween/Tweens.h"

void UIObjectController::Init::Setup(engine::Vector3 current) {
    if (!moveX) showAxis.x = hideAxis.x = current.x;
    if (!moveY) showAxis.y = hideAxis.y = current.y;
    if (!moveZ) showAxis.z = hideAxis.z = current.z;
}

void UIObjectController::Awake() {
    engine::Transform* t = cachedTransform();
    // Read before the move below, so an axis that doesn't move keeps its placed value.
    init.Setup(t->localPosition());
    t->setLocalPosition(init.hideAxis);
    setEnabled(false);
    // Set after disabling, so that first OnDisable snaps.
    initiated = true;
}

void UIObjectController::OnEnable() {
    if (!initiated) return;
    engine::Tweens::LocalMove(cachedTransform(), init.showAxis, init.tweenSpeed).SetEase(showTweenType);
}

void UIObjectController::OnDisable() {
    engine::Transform* t = cachedTransform();
    if (allowTweenHide && initiated) {
        engine::Tweens::LocalMove(t, init.hideAxis, init.tweenSpeed).SetEase(hideTweenType);
        return;
    }
    // A slide-in still running would carry the part back out.
    engine::Tweens::KillTarget(t);
    t->setLocalPosition(init.hideAxis);
}
