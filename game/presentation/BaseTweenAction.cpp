/*
 * Fades or moves one part of a popup for its animator. Play, Hide and PlayCustom follow the same
 * path: without toTween the end value is set at once and an empty handle returned, otherwise a
 * tween is started and passed through Finish, which gives it its delay, ease and id. A fade works
 * on the canvas group or else the image; a move works on the cached transform or else the
 * component's own.
 */
#include "game/presentation/BaseTweenAction.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using engine::Ease;
using engine::Tween;

namespace {
// The shared tween set-up: unscaled, optional delay and ease, and an id.
Tween Finish(Tween t, float delay, Ease ease, bool applyEase, const std::string& id) {
    t.SetUnscaled();
    // A delay of zero or less and an unset ease are not passed on, which leaves the tween's own
    // defaults in force.
    if (delay > 0.0f) t.SetDelay(delay);
    if (applyEase && ease != Ease::Unset) t.SetEase(ease);
    t.SetId(id);
    return t;
}
}  // namespace

void BaseTweenAction::Awake() {
    cachedObject_ = engine::Ref<engine::GameObject>(gameObject());
    cachedTransform_ = engine::Ref<engine::Transform>(transform());
}

engine::Transform* BaseTweenAction::ActionTransform() {
    if (engine::Transform* t = cachedTransform_.get()) return t;
    return transform();
}

// ---- TweenAlpha ----

bool TweenAlpha::HasTarget() const {
    return GetComponent<engine::CanvasGroup>() != nullptr || GetComponent<engine::Image>() != nullptr;
}

float TweenAlpha::GetAlpha() const {
    if (auto* g = GetComponent<engine::CanvasGroup>()) return g->alpha();
    if (auto* i = GetComponent<engine::Image>()) return i->alpha();
    return 0.0f;
}

void TweenAlpha::SetAlpha(float a) {
    if (auto* g = GetComponent<engine::CanvasGroup>()) {
        g->setAlpha(a);
    } else if (auto* i = GetComponent<engine::Image>()) {
        i->setAlpha(a);  // an image keeps its colour and takes only the alpha
    }
}

Tween TweenAlpha::FadeTo(float alpha, float duration) {
    // The tween targets the faded component and holds it by handle, so it dies with it.
    if (auto* g = GetComponent<engine::CanvasGroup>()) return engine::Tweens::Fade(g, alpha, duration);
    // Callers check HasTarget first; with neither component this would pass a null image.
    return engine::Tweens::Fade(GetComponent<engine::Image>(), alpha, duration);
}

Tween TweenAlpha::Play(const TweenActionInfo& info) {
    if (!HasTarget()) return {};
    if (!info.toTween) {
        SetAlpha(maxAlpha);
        return {};
    }
    // An overlay passes false for applyEase, so the configured ease counts only for normal popups.
    return Finish(FadeTo(maxAlpha, tweenInSpeed), tweenDelay, easeInType, !info.overlay, info.tweenPlayID);
}

Tween TweenAlpha::Hide(const TweenActionInfo& info) {
    if (!HasTarget()) return {};
    if (!info.toTween) {
        SetAlpha(minAlpha);
        return {};
    }
    return Finish(FadeTo(minAlpha, tweenOutSpeed), tweenDelay, easeOutType, !info.overlay, info.tweenHideID);
}

Tween TweenAlpha::PlayCustom(const TweenActionCustom& info) {
    if (!HasTarget()) return {};
    if (!info.toTween) {
        SetAlpha(info.endAlpha);
        return {};
    }
    // Without the reset the fade starts from whatever alpha is current.
    if (info.resetBeforeTween) SetAlpha(info.startAlpha);
    return Finish(FadeTo(info.endAlpha, info.speed), info.delay, info.easeType, true, info.customPlayID);
}

// ---- TweenPosition ----

Tween TweenPosition::Play(const TweenActionInfo& info) {
    engine::Transform* t = ActionTransform();
    if (info.overlay && info.overlayDirection != OverlayDirection::NONE) {
        engine::Vector3 p = info.overlayPosition;
        // The overlay is first put at its entry point. With overlayPosition (0, 800, 0), UP starts
        // at y = -800 and DOWN at y = 800; a tweened show then moves it to showPosition.
        if (info.overlayDirection == OverlayDirection::UP) p.y = -p.y;
        if (info.overlayDirection == OverlayDirection::LEFT) p.x = -p.x;
        t->setLocalPosition(p);
    }
    if (!info.toTween) {
        t->setLocalPosition(showPosition);
        return {};
    }
    return Finish(engine::Tweens::LocalMove(t, showPosition, tweenInSpeed), tweenDelay, easeInType,
                  !info.overlay, info.tweenPlayID);
}

Tween TweenPosition::Hide(const TweenActionInfo& info) {
    engine::Transform* t = ActionTransform();
    engine::Vector3 target = hidePosition;
    if (info.overlay) {
        target = info.overlayPosition;
        // Hide flips the directions that Play leaves alone, so the motion carries on the same way:
        // with (0, 800, 0) an UP overlay that entered from -800 leaves to 800, and a DOWN one
        // leaves to -800.
        if (info.overlayDirection == OverlayDirection::RIGHT) target.x = -target.x;
        if (info.overlayDirection == OverlayDirection::DOWN) target.y = -target.y;
    }
    if (!info.toTween) {
        t->setLocalPosition(hidePosition);
        return {};
    }
    return Finish(engine::Tweens::LocalMove(t, target, tweenOutSpeed), tweenDelay, easeOutType, !info.overlay,
                  info.tweenHideID);
}

Tween TweenPosition::PlayCustom(const TweenActionCustom& info) {
    engine::Transform* t = ActionTransform();
    if (!info.toTween) {
        t->setLocalPosition(info.endPos);
        return {};
    }
    if (info.resetBeforeTween) t->setLocalPosition(info.startPos);
    return Finish(engine::Tweens::LocalMove(t, info.endPos, info.speed), info.delay, info.easeType, true,
                  info.customPlayID);
}

void TweenPosition::OnDestroy() {
    // ActionTransform may have handed out either the cached transform or the component's own, so
    // tweens on both are killed.
    if (engine::Transform* t = cachedTransform_.get()) engine::Tweens::KillTarget(t);
    engine::Tweens::KillTarget(transform());
}
