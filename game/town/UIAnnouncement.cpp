/*
 * Fills the announcement popup whenever it is enabled: the social buttons and the Android label
 * are shown, the texts are localized, and a routine fits the layout at the end of the frame. A
 * flag kept between calls decides whether the description then takes the place of the platform
 * labels. Closing clears that flag, marks the save slot, saves the game and hands the screen back
 * to the previous popup.
 */
#include "game/town/UIAnnouncement.h"

#include "engine/core/Settings.h"
#include "engine/ui/Screen.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/RectResizer.h"
#include "game/town/UIVillageController.h"

namespace {

void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

void OpenPage(const char* key, const char* fallback) {
    engine::Browser::OpenURL(engine::Settings::Get().GetString(key, fallback));
}

}  // namespace

void UIAnnouncement::OnEnable() {
    Show(twitterButton.get(), true);
    Show(facebookButton.get(), true);
    Show(androidLabel.get(), true);
    Show(iosLabel.get(), false);
    Show(descriptionLabel.get(), false);
    // Once before the texts change and once after, so the panel fits whichever text ends up shown.
    if (background.get()) StartRoutine(Refit());
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
    // The description was hidden a few lines up, so a request made earlier through ShowDescription
    // has to be applied again here, after the localization pass and before the last fit.
    if (endOfContent) ApplyDescription();
    StartRoutine(Refit());
}

void UIAnnouncement::ShowDescription() {
    endOfContent = true;
    ApplyDescription();
    UpdateBackgroundSize();
}

void UIAnnouncement::ApplyDescription() {
    if (engine::Text* label = descriptionLabel.get()) {
        LocalizationManager* lm = LocalizationManager::Instance();
        label->setText(lm ? lm->GetLocalText("announcement_desc") : "announcement_desc");
        label->gameObject()->SetActive(true);
    }
    Show(androidLabel.get(), false);
    Show(iosLabel.get(), false);
}

void UIAnnouncement::UpdateBackgroundSize() {
    // Skipped while the popup is inactive; OnEnable starts its own fit when the popup comes up.
    if (gameObject()->activeInHierarchy()) StartRoutine(Refit());
}

engine::Routine UIAnnouncement::Refit() {
    co_await engine::WaitForEndOfFrame{};
    ScHelper::FindAndResizeRT(this);
}

void UIAnnouncement::TwitterButtonClicked() {
    OpenPage("links.microBlog", "https://microblog.satchelier.invalid/satchelier");
}

void UIAnnouncement::FacebookButtonClicked() {
    OpenPage("links.socialNetwork", "https://social.satchelier.invalid/satchelier");
}

void UIAnnouncement::CloseButtonClicked() {
    endOfContent = false;
    // Marked before SaveGame so that the mark can be part of what is written; without a slot the
    // popup still closes.
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT()) slot->tut_closed_beta = true;
    if (MainController* main = MainController::Instance()) main->SaveGame(false, false);
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, false);
    if (UIVillageController* hud = UIVillageController::Instance()) hud->ShowGoButtonAfterUI();
}
