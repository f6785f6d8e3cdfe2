/*
 * Runs the pointing cursor through the component's enabled flag: Show places the transform and
 * enables, OnEnable starts the fade-in and the endless move, and OnDisable stops the move and
 * fades out. The return to the original parent waits for the end of that fade, so the cursor does
 * not jump while still visible.
 */
#include "game/presentation/UICursorController.h"

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float kFade = 0.5f;

engine::Tween FadeIcon(engine::Image* icon, float to) {
    return engine::Tweens::Fade(icon, to, kFade);
}
}  // namespace

void UICursorController::Awake() {
    parentOri = engine::Ref<engine::Transform>(transform()->parent());
    if (auto* i = icon.get()) {
        i->setAlpha(0.0f);
        i->gameObject()->SetActive(false);
    }
    setEnabled(false);
    // Set after setEnabled(false), so that OnDisable still sees false then and starts no fade.
    awoken_ = true;
}

void UICursorController::Show(engine::Vector3 position, engine::Transform* newParent) {
    if (newParent) transform()->SetParent(newParent);
    if (auto* rt = dynamic_cast<engine::RectTransform*>(transform()))
        rt->setAnchoredPosition3D(position);
    else
        transform()->setLocalPosition(position);
    // Enabling comes last because OnEnable reads the local position as the home of the move.
    setEnabled(true);
}

void UICursorController::OnEnable() {
    Singleton::OnEnable();
    // A second showing must not stack a second endless move on the first.
    engine::Tweens::KillTarget(transform());
    if (auto* i = icon.get()) {
        engine::Tweens::KillTarget(i);
        i->gameObject()->SetActive(true);
        FadeIcon(i, 1.0f);
    }
    const engine::Vector3 home = transform()->localPosition();
    // With the default offset a home of (100, 200, 0) swings to (110, 190, 0) and back, half a
    // second each way.
    engine::Tweens::LocalMove(transform(), home + pointOffset, kFade).SetLoops(-1, engine::LoopType::Yoyo);
}

void UICursorController::OnDisable() {
    if (!awoken_) return;  // the disable at creation
    engine::Tweens::KillTarget(transform());
    engine::Image* i = icon.get();
    // With no icon there is no fade to wait for, so the cursor goes home at once.
    if (!i) {
        if (auto* home = parentOri.get()) transform()->SetParent(home);
        return;
    }
    engine::Tweens::KillTarget(i);
    engine::Ref<UICursorController> self(this);
    FadeIcon(i, 0.0f).OnComplete(this, [self] {
        UICursorController* c = self.get();
        // The cursor may be gone or shown again by the time the fade ends; a shown one must keep
        // its new parent.
        if (!c || c->enabled()) return;
        if (auto* home = c->parentOri.get()) c->transform()->SetParent(home);
    });
}

void UICursorController::OnDestroy() {
    if (auto* i = icon.get()) engine::Tweens::KillTarget(i);
    engine::Tweens::KillTarget(transform());
    Singleton::OnDestroy();
}
