/*
 * Handles the opening, closing and answering of the two choice dialogs. Enabling one runs the
 * Singleton step and localizes its labels; disabling or destroying it empties choiceSelected. An
 * answer only raises the event, so the subscriber has to close the dialog.
 */
#include "game/presentation/UIConfirmation.h"

#include "game/frame/CachedObject.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/frame/Yielders.h"
#include "game/presentation/RectResizer.h"

namespace confirmation_detail {
void Answer(engine::Event<int>& choiceSelected, int code) {
    if (!choiceSelected.empty()) choiceSelected.Invoke(code);
}

void Localize(const engine::Component* dialog) {
    ScHelper::FindAndLocalizedTexts(dialog);
    ScHelper::FindAndLocalizedSizes(dialog);
    ScHelper::FindAndResizeTitle(dialog);
}
}  // namespace confirmation_detail

void UIConfirmation::OnEnable() {
    Singleton::OnEnable();
    confirmation_detail::Localize(this);
}

void UIConfirmation::OnDisable() {
    choiceSelected.RemoveAllListeners();
}

void UIConfirmation::OnDestroy() {
    choiceSelected.RemoveAllListeners();
    Singleton::OnDestroy();
}

void UIConfirmationController::OnEnable() {
    Singleton::OnEnable();
    confirmation_detail::Localize(this);
    // Comes after Localize, since localizing can change the texts and sizes the background is
    // fitted to.
    UpdateBackgroundSize();
}

void UIConfirmationController::UpdateBackgroundSize() {
    if (!isActiveAndEnabled()) return;  // a closed dialog has nothing to fit
    StartRoutine(Refit());
}

engine::Routine UIConfirmationController::Refit() {
    // The fit uses whatever the dialog holds at the third frame end; a text changed later needs
    // another UpdateBackgroundSize call.
    for (int i = 0; i < 3; ++i) co_await Yielders::EndOfFrame();
    ScHelper::FindAndResizeRT(this);
}

void UIConfirmationController::OnDisable() {
    choiceSelected.RemoveAllListeners();
}

void UIConfirmationController::OnDestroy() {
    choiceSelected.RemoveAllListeners();
    Singleton::OnDestroy();
}

// The service locator's accessor, beside the class it reads.
UIConfirmation* CachedObject::UI_CONFIRMATION() {
    return UIConfirmation::Instance();
}
