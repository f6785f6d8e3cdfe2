/*
 * Shows or takes down the update prompt, tells the loading screen once the player closes it, and
 * opens the store page. ShowPopup serves both directions, and CloseButtonClicked calls it to hide
 * the prompt before it notifies the loading screen.
 */
#include "game/services/UIUpdateAvailable.h"

#include "engine/core/Settings.h"
#include "engine/ui/Screen.h"
#include "game/frame/CurrentBundleVersion.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/SCLoadingScreenController.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/presentation/BasePopupAnimator.h"

void UIUpdateAvailable::ShowPopup(bool show, bool showCloseButton) {
    if (engine::Text* label = descriptionLabel.get()) {
        if (LocalizationManager* lm = LocalizationManager::Instance())
            label->setText(
                lm->GetLocalText("update_available_desc", {CurrentBundleVersion::AndroidVersion()}));
    }
    // Applies to a hide call too: the object is switched on first, and the branch without an
    // animator switches it off again.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (engine::Button* close = closeButton.get()) close->gameObject()->SetActive(showCloseButton);
    PopupAnimation* animation = GetComponent<PopupAnimation>();
    if (show) {
        if (animation) {
            // The hide call precedes the show call, so the opening starts from the hidden state
            // even when the prompt is already up.
            animation->ShowPopup(false, false);
            animation->ShowPopup(true, true);
        }
    } else if (animation) {
        animation->ShowPopup(false, true);
    } else {
        // Without an animator nothing would ever take the prompt down.
        gameObject()->SetActive(false);
    }
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

void UIUpdateAvailable::CloseButtonClicked() {
    ShowPopup(false, true);
    if (auto* screen = Singleton<BaseLoadingScreenController>::Instance()) {
        // The singleton is held by its base type, so the cast finds the one kind of screen that
        // takes this call; any other is left alone.
        if (auto* sc = dynamic_cast<SCLoadingScreenController*>(screen)) sc->QueFromUpdateAvailable();
    }
}

void UIUpdateAvailable::GoToStoreButtonClicked() {
    engine::Browser::OpenURL(
        engine::Settings::Get().GetString("links.rateUs", "https://www.satchelier.invalid/store"));
}
