/*
 * Fades the splash through its canvas group and logo. Both fading routes end by disabling the
 * component and leave its game object active.
 */
#include "game/presentation/UISplash.h"

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/frame/CachedObject.h"

namespace {
engine::Tween FadeGroup(engine::CanvasGroup* group, float to, float duration) {
    return engine::Tweens::Fade(group, to, duration);
}
}  // namespace

void UISplash::Init() {
    if (auto* l = logo.get()) l->setColor(engine::Color::white());
    if (auto* g = canvasGroup.get()) g->setAlpha(1.0f);
}

void UISplash::FadeOut() {
    if (auto* l = logo.get()) engine::Tweens::Fade(l, 0.0f, 0.5f);
    engine::CanvasGroup* group = canvasGroup.get();
    // With no group there is no tween to wait for, so the component is switched off at once.
    if (!group) {
        Disable();
        return;
    }
    // The callback runs about a second later, so it holds a reference it can test instead of a
    // bare pointer.
    engine::Ref<UISplash> self(this);
    FadeGroup(group, 0.0f, 0.5f).SetDelay(0.5f).OnComplete(this, [self] {
        if (UISplash* s = self.get()) s->Disable();
    });
}

engine::Routine UISplash::Init_c() {
    if (auto* group = canvasGroup.get()) FadeGroup(group, 0.0f, 1.0f);
    co_await engine::NextFrame{};
    Disable();
}

// The service locator's accessor, beside the class it reads.
UISplash* CachedObject::UI_SPLASH() {
    return UISplash::Instance();
}
