/*
 * Shows and hides the curtain by changing the content's alpha or its sideways position. Fades and
 * wipes share two things: showed, which tells whether the curtain is up or on its way up, and
 * pendingHide_, the delayed call that switches the objects off after a fade or wipe out. A tweened
 * fade and a wipe kill pendingHide_ before they start their own movement, or the earlier hide
 * would switch the curtain off in the middle of it.
 */
#include "game/presentation/UIScreenFade.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"

void UIScreenFade::Awake() {
    if (engine::GameObject* c = content.get())
        canvasGroup = engine::Ref<engine::CanvasGroup>(c->GetComponent<engine::CanvasGroup>());
    canvas = engine::Ref<engine::Canvas>(GetComponent<engine::Canvas>());
    if (!canvasGroup)
        engine::Log::Warningf("UIScreenFade on {}: the content has no canvas group", gameObject()->name());
}

engine::Tween UIScreenFade::Fade(float alpha, float time, bool tween) {
    engine::CanvasGroup* group = canvasGroup.get();
    // Set before the group is tested, so TransitionIn sees the requested state even when there is
    // no canvas group to change.
    showed = alpha > 0.0f;
    if (!group) return {};
    if (!tween) {
        group->setAlpha(alpha);
        return {};
    }
    pendingHide_.Kill();
    engine::Tweens::KillTarget(group);
    engine::Tween t = engine::Tweens::Fade(group, alpha, time);
    t.SetEase(engine::Ease::Linear).SetUnscaled();
    if (alpha <= 0.0f) {
        // The hide runs later, so it holds Refs and tests them: either object may be gone by then.
        engine::Ref<engine::GameObject> c = content;
        engine::Ref<engine::GameObject> self(gameObject());
        pendingHide_ = engine::Tweens::DelayedCall(this, time, [c, self] {
            if (c) c->SetActive(false);
            if (self) self->SetActive(false);
        });
    } else {
        if (engine::GameObject* c = content.get()) {
            // Puts x back to 0 as well, since a wipe may have left the content off to the side.
            c->transform()->setLocalPosition({0.0f, Global::HasSafeArea() ? 30.0f : 0.0f, 0.0f});
            c->SetActive(true);
        }
        gameObject()->SetActive(true);
    }
    return t;
}

void UIScreenFade::SendToBack() {
    if (engine::Canvas* c = canvas.get()) c->setSortingLayerName("UGUI");
}

void UIScreenFade::SendToFront() {
    if (engine::Canvas* c = canvas.get()) c->setSortingLayerName("ScreenFade");
}

namespace {
// The content's height above the bottom during a wipe: half the safe area's bottom inset in
// canvas units.
float WipeY() {
    if (!Global::HasSafeArea()) return 0.0f;
    const float ratio = Global::rescaleRatio();
    if (ratio <= 0.0f) return 0.0f;
    // Equal to offset x ratio / 2: an inset of 100 at ratio 0.5 gives 100 / (2 / 0.5) = 25.
    return Global::safeAreaBottomOffset() / (2.0f / ratio);
}
}  // namespace

float UIScreenFade::ScreenWidth(engine::RectTransform* rt) const {
    InitController* init = InitController::Instance();
    const float width = init ? init->CurrentScreenSize().x : 0.0f;
    if (width > 0.0f) return width;
    engine::Log::Warningf("UIScreenFade: the screen size is not known; the wipe uses the curtain's width");
    return rt ? rt->rect().width : 0.0f;
}

engine::Tween UIScreenFade::TransitionIn(float time, float multiplier) {
    engine::GameObject* c = content.get();
    if (!c) {
        engine::Log::Warningf("UIScreenFade on {}: no content to wipe in", gameObject()->name());
        return {};
    }
    auto* rt = dynamic_cast<engine::RectTransform*>(c->transform());
    const float width = ScreenWidth(rt);
    if (rt) rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    engine::Transform* t = c->transform();
    // showed is already false while a wipe out runs, so the tween test is what refuses a wipe in
    // at that time.
    if (engine::Tweens::IsTweeningTarget(t) || showed) return {};
    t->setLocalPosition({width * multiplier, WipeY(), t->localPosition().z});
    showed = true;
    // A wipe in is a new fade: the hide of an earlier fade out must not cut it off.
    pendingHide_.Kill();
    gameObject()->SetActive(true);
    c->SetActive(true);
    // The alpha may still be 0 from an earlier fade out. This immediate form returns before Fade's
    // own kill of pendingHide_, which is why the hide is cancelled above.
    Fade(1.0f, 0.0f, false);
    return engine::Tweens::LocalMoveX(t, 0.0f, time).SetEase(engine::Ease::Linear).SetUnscaled();
}

engine::Tween UIScreenFade::TransitionOut(float time, float multiplier) {
    showed = false;
    engine::GameObject* c = content.get();
    if (!c) {
        engine::Log::Warningf("UIScreenFade on {}: no content to wipe out", gameObject()->name());
        return {};
    }
    const float width = ScreenWidth(dynamic_cast<engine::RectTransform*>(c->transform()));
    pendingHide_.Kill();
    engine::Ref<engine::GameObject> cref(c);
    engine::Ref<engine::GameObject> self(gameObject());
    // With width 1000 and multiplier 1.5 the content moves to x = -1500; TransitionIn starts from
    // +1500.
    engine::Tween move = engine::Tweens::LocalMoveX(c->transform(), -(width * multiplier), time)
                             .SetEase(engine::Ease::Linear)
                             .SetUnscaled();
    // Both end on the same frame: the move is stopped first so its last step cannot undo the reset.
    pendingHide_ = engine::Tweens::DelayedCall(this, time, [cref, self, move]() mutable {
        move.Kill();
        if (cref) {
            cref->SetActive(false);
            cref->transform()->setLocalPosition({0.0f, WipeY(), 0.0f});
        }
        if (self) self->SetActive(false);
    });
    return move;
}
