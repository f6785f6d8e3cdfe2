/*
 * Opens and closes the refresh popup by sliding it between kHiddenY and 0 while its dim fades, and
 * reports closing as choice 3. Callers set requiredGem before showing it, because OnEnable prints
 * the price.
 */
#include "game/items/UIShopConfirmation.h"

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "game/frame/LocalizationManager.h"
#include "game/playerdata/SaveSlot.h"

void UIShopConfirmation::OnEnable() {
    if (engine::Text* desc = descLabel.get())
        desc->setText(Lm() ? Lm()->GetLocalText("division_quest_refresh_desc")
                           : "division_quest_refresh_desc");
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Comes before HasRefreshCount, which decides whether the gem button works; without a slot the
    // button is off.
    if (slot) slot->CheckRefreshCount();
    if (engine::Text* label = gemButtonLabel.get()) label->setText(std::to_string(requiredGem));
    if (engine::Button* gem = gemButton.get()) gem->setInteractable(slot && slot->HasRefreshCount());
}

void UIShopConfirmation::ShowPopup(bool show, bool tween) {
    engine::Transform* t = transform();
    auto place = [t](float y) {
        engine::Vector3 p = t->localPosition();
        p.y = y;
        t->setLocalPosition(p);
    };
    // Stops an earlier slide, so that two moves do not pull the popup in different directions.
    engine::Tweens::KillTarget(t);
    if (show) {
        gameObject()->SetActive(true);
        if (tween) {
            place(kHiddenY);
            engine::Tweens::LocalMoveY(t, 0.0f, 0.5f).SetEase(engine::Ease::OutBack);
        } else {
            place(0.0f);
        }
        if (engine::GameObject* d = dim.get()) d->SetActive(true);
    } else if (tween) {
        // Deactivation waits for the slide to end, or the popup would vanish at once.
        engine::Ref<engine::GameObject> self(gameObject());
        engine::Tweens::LocalMoveY(t, kHiddenY, 0.5f).SetEase(engine::Ease::InBack).OnComplete(this, [self] {
            if (engine::GameObject* go = self.get()) go->SetActive(false);
        });
    } else {
        place(kHiddenY);
        gameObject()->SetActive(false);
    }
    engine::GameObject* d = dim.get();
    auto* group = d ? d->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) {
        // Without a CanvasGroup nothing can fade, so the dim is switched off directly.
        if (d && !show) d->SetActive(false);
        return;
    }
    engine::Ref<engine::GameObject> dimRef(d);
    engine::Tweens::Fade(group, show ? 1.0f : 0.0f, 0.3f)
        .SetEase(engine::Ease::Linear)
        .OnComplete(d, [dimRef, show] {
            if (engine::GameObject* go = dimRef.get(); go && !show) go->SetActive(false);
        });
}

void UIShopConfirmation::CloseButtonClicked() {
    // Raised before closing, because disabling the popup clears its listeners.
    choiceSelected.Invoke(3);
    ShowPopup(false, true);
}
