/*
 * Ties the title screen, the back key and the knight's sleep to this component being enabled.
 * Enabling connects the key event and shows and initialises the title; disabling takes back both
 * but leaves the knight's state alone. Both events do their work only while InitController reports
 * the game state.
 */
#include "game/frame/MenuController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/battle/PlayerController.h"
#include "game/frame/CachedObject.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/presentation/UIMenuController.h"

namespace {
bool InGameState() {
    InitController* init = InitController::Instance();
    return init && init->isGameState();
}
}  // namespace

void MenuController::Awake() {
    setEnabled(false);
}

void MenuController::OnEnable() {
    Singleton<MenuController>::OnEnable();
    if (!InGameState()) return;
    if (MainController* main = MainController::Instance()) {
        // Removed before it is added, so enabling twice still leaves one listener.
        main->onKeyDown.RemoveListener(this, &MenuController::OnKeyDown);
        main->onKeyDown.AddListener(this, &MenuController::OnKeyDown);
    }
    // The title screen waits switched off, where the singleton lookup does not see it.
    UIMenuController* title = UIMenuController::Instance();
    // The argument true includes inactive objects in the search.
    if (!title) title = engine::FindObjectOfType<UIMenuController>(true);
    if (title) {
        title->gameObject()->SetActive(true);
        title->Init();
    }
    if (PlayerController* knight = PlayerController::Instance())
        knight->setCurState(PlayerController::State::SLEEP);
}

void MenuController::OnDisable() {
    if (!InGameState()) return;
    if (MainController* main = MainController::Instance())
        main->onKeyDown.RemoveListener(this, &MenuController::OnKeyDown);
    UIMenuController* title = UIMenuController::Instance();
    // The title may already be inactive here, hence the same fallback as in OnEnable.
    if (!title) title = engine::FindObjectOfType<UIMenuController>(true);
    if (title) title->gameObject()->SetActive(false);
}

void MenuController::OnKeyDown(engine::Key key) {
    if (key == engine::Key::Back) engine::Application::Quit();
}

// The service locator's accessor, beside the class it reads.
MenuController* CachedObject::MENU() {
    return MenuController::Instance();
}
