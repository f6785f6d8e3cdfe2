#include "game/divisions/UIDivisionQuest.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"

void UIDivisionQuest::HideBlocker() {
    engine::Image* image = blocker.get();
    if (!image) return;
    engine::Tweens::KillTarget(image);
    engine::Ref<engine::Image> ref(image);
    engine::Tweens::Fade(image, 0.0f, 0.3f).SetUnscaled().OnComplete(this, [ref] {
        if (engine::Image* b = ref.get()) b->gameObject()->SetActive(false);
    });
}
