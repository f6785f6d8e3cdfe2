/*
 * Slides a sign between its resting height and a spot past the top edge with local Y tweens,
 * switching the object on as the entry starts and off once the exit completes.
 */
#include "game/town/UISignboard.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/InitController.h"

void UISignboard::Setup(const std::string& name) {
    if (engine::Text* label = locationLabel.get()) label->setText(name);
}

float UISignboard::HiddenY() const {
    InitController* init = InitController::Instance();
    const float h = init ? init->CurrentScreenSize().y : 1920.0f;
    auto* rt = dynamic_cast<engine::RectTransform*>(transform());
    // On a 1920 high screen a 200 high sign gets 960 + 100 = 1060: with centred origins its lower
    // edge just touches the screen's top.
    return h / 2.0f + (rt ? rt->rect().height : 0.0f) / 2.0f;
}

void UISignboard::TransitionIn(float duration) {
    engine::Vector3 p = transform()->localPosition();
    transform()->setLocalPosition({p.x, HiddenY(), p.z});
    engine::Tweens::LocalMoveY(transform(), SHOWN_Y, duration).OnStart(this, [this] {
        gameObject()->SetActive(true);
    });
}

void UISignboard::TransitionOut(float duration) {
    if (engine::Tweens::IsTweeningTarget(transform())) return;
    engine::Tweens::LocalMoveY(transform(), HiddenY(), duration).OnComplete(this, [this] {
        gameObject()->SetActive(false);
    });
}
