/*
 * Shows a value as the horizontal scale of a transform, with 1 as a full bar. Init sets the
 * maximum and fills the bar at once; setCurValue then slides the scale to the new share, and both
 * refresh the sprites' visibility. Init comes first, as no slide starts without a positive
 * maximum.
 */
#include "game/battle/SliderController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void SliderController::Awake() {
    // A target that is already set is kept; otherwise the foreground's parent is the one scaled.
    if (!tweenTarget)
        if (engine::SpriteRenderer* fg = foreground.get())
            if (engine::Transform* parent = fg->transform()->parent())
                tweenTarget = engine::Ref<engine::Transform>(parent);
}

void SliderController::Init(int max) {
    _curValue = max;
    _maxValue = max;
    // A slide still running would go on writing its own scale over the full bar.
    hpSliderTween.Kill();
    if (engine::Transform* t = tweenTarget.get()) {
        engine::Vector3 s = t->localScale();
        t->setLocalScale({1.0f, s.y, s.z});
    }
    UpdateVisibility();
}

void SliderController::setCurValue(int value) {
    if (value == _curValue) return;
    hpSliderTween.Kill();
    const int old = _curValue;
    _curValue = value;
    if (engine::Transform* t = tweenTarget.get(); t && _maxValue > 0) {
        const float max = static_cast<float>(_maxValue);
        // The slide starts from the previous value's share, not from the scale a killed slide had
        // reached. Going from 80 to 50 of 100 runs from 0.8 to 0.5 in 0.3 of tweenTime.
        const float from = static_cast<float>(old) / max;
        const float to = static_cast<float>(value) / max;
        const float duration = tweenTime * std::fabs(static_cast<float>(value - old)) / max;
        // The callback holds a handle because the transform may be destroyed while the slide runs.
        engine::Ref<engine::Transform> target(t);
        hpSliderTween = engine::Tweens::Value(this, from, to, duration, [target](float x) {
                            if (engine::Transform* tt = target.get()) {
                                engine::Vector3 s = tt->localScale();
                                tt->setLocalScale({x, s.y, s.z});
                            }
                        }).OnComplete(this, [this] { UpdateVisibility(); });
    }
    UpdateVisibility();
}

void SliderController::UpdateVisibility() {
    const float a = shown() ? 1.0f : 0.0f;
    if (engine::SpriteRenderer* fg = foreground.get()) fg->setAlpha(a);
    if (engine::SpriteRenderer* bg = background.get()) bg->setAlpha(a);
}
