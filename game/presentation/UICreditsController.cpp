/*
 * Drives the credits from verticalScrollPos, which Update lowers each frame and Apply copies to
 * the scroll view. The toScroll flag decides who owns the position: while it is set this class
 * overwrites the view, and while it is clear the player's drag moves the view and Update leaves it
 * alone.
 */
#include "game/presentation/UICreditsController.h"

#include "engine/core/Time.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/presentation/PopupManager.h"

void UICreditsController::OnEnable() {
    // The view's own press and release stand for the player's hold on the credits.
    if (engine::ScrollRect* view = scrollView.get()) {
        // Removing before adding keeps one subscription per handler, however often the popup is
        // enabled.
        view->onBeginDrag().RemoveListener(this, &UICreditsController::PauseScrolling);
        view->onBeginDrag().AddListener(this, &UICreditsController::PauseScrolling);
        view->onEndDrag().RemoveListener(this, &UICreditsController::ResumeScrolling);
        view->onEndDrag().AddListener(this, &UICreditsController::ResumeScrolling);
    }
    StartScrolling();
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

void UICreditsController::OnDisable() {
    if (engine::ScrollRect* view = scrollView.get()) {
        view->onBeginDrag().RemoveListener(this, &UICreditsController::PauseScrolling);
        view->onEndDrag().RemoveListener(this, &UICreditsController::ResumeScrolling);
    }
}

void UICreditsController::Apply() {
    if (engine::ScrollRect* view = scrollView.get()) view->setVerticalNormalizedPosition(verticalScrollPos);
}

void UICreditsController::StartScrolling() {
    verticalScrollPos = kStartPos;
    toScroll = true;
    // The view's own spring-back would hold the text inside; only a held view may be dragged.
    if (engine::ScrollRect* view = scrollView.get()) view->setVertical(false);
    Apply();
}

void UICreditsController::PauseScrolling() {
    toScroll = false;
    if (engine::ScrollRect* view = scrollView.get()) view->setVertical(true);
}

void UICreditsController::ResumeScrolling() {
    if (engine::ScrollRect* view = scrollView.get()) {
        view->setVertical(false);
        // Takes over the place the drag left; otherwise the next Update would throw the view back
        // to where the hold began.
        verticalScrollPos = view->verticalNormalizedPosition();
    }
    toScroll = true;
}

void UICreditsController::Update() {
    if (!toScroll) return;
    verticalScrollPos -= scrollSpeed * engine::Time::deltaTime();
    // From 1.63 to -1 is 2.63 units, so one pass takes about 26 seconds at the default speed of
    // 0.1.
    if (verticalScrollPos <= kEndPos) verticalScrollPos = kStartPos;
    Apply();
}

void UICreditsController::BackButtonClicked() {
    toScroll = false;
    if (PopupManager* pm = POPUP_MANAGER()) pm->OpenPreviousPopup(true, false);
}
