/*
 * Switches the referenced blocker object; with no object assigned, both methods do nothing.
 */
#include "game/presentation/UIBlockScreen.h"

void UIBlockScreen::Start() {
    BlockScreen(false);
}

void UIBlockScreen::BlockScreen(bool show) {
    if (engine::GameObject* g = blockScreenGO.get()) g->SetActive(show);
}
