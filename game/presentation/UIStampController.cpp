/*
 * Keeps the stamp popup's two views in step with one stored state, which the toggle button flips
 * and each enabling sets back to the grid.
 */
#include "game/presentation/UIStampController.h"

#include "engine/ui/RectTransform.h"
#include "game/frame/CachedObject.h"
#include "game/presentation/PopupManager.h"

void UIStampController::setCurState(State state) {
    curState_ = state;
    // Both views are set from the same state, so showing one hides the other.
    if (auto* l = list.get()) l->SetActive(state == State::List);
    if (auto* g = grid.get()) g->SetActive(state == State::Grid);
    if (auto* b = btnListOrGrid.get()) b->setInteractable(true);
}

void UIStampController::Setup() {
    setCurState(State::Grid);
    UpdateCollectionBar(0.6f);
}

void UIStampController::OnBtn_ListOrGrid() {
    setCurState(curState_ == State::List ? State::Grid : State::List);
}

void UIStampController::OnBtn_Close() {
    if (PopupManager* pm = POPUP_MANAGER()) pm->HidePopup(gameObject());
}

void UIStampController::UpdateCollectionBar(float fraction) {
    engine::Image* bar = collectionBar.get();
    if (!bar) return;
    engine::RectTransform* rt = bar->rectTransform();
    if (!rt) return;
    // A length of 500 and a fraction of 0.6 give a width of 300; the height is kept and the
    // fraction is not clamped.
    rt->setSizeDelta({collectionBarLength * fraction, rt->sizeDelta().y});
}

void UIStampController::OnEnable() {
    Singleton::OnEnable();
    Setup();
}

// The service locator's accessor, beside the class it reads.
UIStampController* CachedObject::UI_STAMP() {
    return UIStampController::Instance();
}
