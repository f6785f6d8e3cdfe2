#include "game/presentation/UISplash.h"

#include "engine/tween/Tweens.h"

namespace {
engine::Tween FadeGroup(engine::CanvasGroup* group, float to, float duration) {
    engine::Ref<engine::CanvasGroup> ref(group);
    return engine::Tweens::To(
        group, [ref] { return ref ? ref->alpha() : 0.0f; },
        [ref](float a) {
            if (ref) ref->setAlpha(a);
        },
        to, duration);
}
}  // namespace

void UISplash::Init() {
    if (auto* l = logo.get()) l->setColor(engine::Color::white());
    if (auto* g = canvasGroup.get()) g->setAlpha(1.0f);
}

void UISplash::FadeOut() {
    if (auto* l = logo.get()) {
        engine::Ref<engine::Image> ref(l);
        engine::Tweens::To(
            l, [ref] { return ref ? ref->alpha() : 0.0f; },
            [ref](float a) {
                if (ref) ref->setAlpha(a);
            },
            0.0f, 0.5f);
    }
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group) {
        Disable();
        return;
    }
    engine::Ref<UISplash> self(this);
    FadeGroup(group, 0.0f, 0.5f).SetDelay(0.5f).OnComplete([self] {
        if (UISplash* s = self.get()) s->Disable();
    });
}

engine::Routine UISplash::Init_c() {
    if (auto* group = canvasGroup.get()) FadeGroup(group, 0.0f, 1.0f);
    co_await engine::NextFrame{};
    Disable();
}
