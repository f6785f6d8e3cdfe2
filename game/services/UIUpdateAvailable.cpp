#include "game/services/UIUpdateAvailable.h"

#include "game/frame/CurrentBundleVersion.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/SCLoadingScreenController.h"

void UIUpdateAvailable::ShowPopup(bool show, bool showCloseButton) {
    gameObject()->SetActive(show);
    if (!show) return;
    if (closeButton) closeButton->SetActive(showCloseButton);
    if (descText) {
        if (auto* lm = LocalizationManager::Instance())
            descText->setText(
                lm->GetLocalText("update_available_desc", {CurrentBundleVersion::AndroidVersion()}));
    }
}

void UIUpdateAvailable::CloseButtonClicked() {
    gameObject()->SetActive(false);
    if (auto* screen = Singleton<BaseLoadingScreenController>::Instance()) {
        if (auto* sc = dynamic_cast<SCLoadingScreenController*>(screen)) sc->QueFromUpdateAvailable();
    }
}
