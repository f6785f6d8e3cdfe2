/*
 * Fills one popup with either of two prompts and opens the web page behind the pressed button. The
 * popup stores no mode of its own: OnEnable and both button handlers ask the feedback controller
 * for the type afresh, so a click follows the controller's current value and not the labels on
 * screen. Page addresses come from the settings, with a built-in fallback.
 */
#include "game/services/UISocialPopup.h"

#include "engine/core/Settings.h"
#include "engine/ui/Screen.h"
#include "game/frame/InitController.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/presentation/PopupManager.h"
#include "game/services/FeedbackPopupController.h"

namespace {
void OpenPage(const char* key, const char* fallback) {
    engine::Browser::OpenURL(engine::Settings::Get().GetString(key, fallback));
}

void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->setText(text);
}

// With no controller the type reads as FOLLOW, so the popup still gets button labels and its links
// still work.
FeedbackPopupType CurrentType() {
    FeedbackPopupController* feedback = FeedbackPopupController::Instance();
    return feedback ? feedback->popupType : FeedbackPopupType::FOLLOW;
}
}  // namespace

void UISocialPopup::OnEnable() {
    // This override replaces the base version, so the singleton's own enable step runs only
    // because it is called here.
    Singleton<UISocialPopup>::OnEnable();
    ScHelper::FindAndLocalizedTexts(this);  // labels follow the loaded language on each opening
    // Start-up makes the popup before the game runs; only a popup opened in play is filled.
    InitController* init = InitController::Instance();
    if (!init || !init->isGameState()) return;
    if (CurrentType() == FeedbackPopupType::RATING)
        InitRating();
    else
        InitFollow();
}

// Sets the same widgets as InitRating, so nothing from the other prompt remains when the type
// changes between openings. Without a controller the description is blank.
void UISocialPopup::InitFollow() {
    FeedbackPopupController* feedback = FeedbackPopupController::Instance();
    SetText(descriptionLabel.get(), feedback ? feedback->socialMedia.description : std::string());
    Show(button1.get(), true);
    Show(button2.get(), true);
    SetText(button1Label.get(), "Facebook");
    SetText(button2Label.get(), "Twitter");
}

void UISocialPopup::InitRating() {
    FeedbackPopupController* feedback = FeedbackPopupController::Instance();
    SetText(descriptionLabel.get(), feedback ? feedback->gameRating.description : std::string());
    Show(button1.get(), true);
    Show(button2.get(), true);
    SetText(button1Label.get(), "Rate?");
    SetText(button2Label.get(), "No Rate?");
}

void UISocialPopup::Button1Clicked() {
    if (CurrentType() == FeedbackPopupType::RATING)
        OpenPage("links.rateUs", "https://www.satchelier.invalid/store");
    else
        OpenPage("links.socialNetwork", "https://social.satchelier.invalid/satchelier");
}

void UISocialPopup::Button2Clicked() {
    // The rating prompt's second button has no action of its own.
    if (CurrentType() == FeedbackPopupType::FOLLOW)
        OpenPage("links.microBlog", "https://microblog.satchelier.invalid/satchelier");
}

void UISocialPopup::CloseButtonClicked() {
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, false);
}
