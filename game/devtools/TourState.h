#pragma once
// What the tour's two halves both ask of the running game before they press on.
#include "engine/core/GameObject.h"
#include "engine/platform/NativeDialogs.h"
#include "game/frame/CachedObject.h"
#include "game/frame/MainController.h"
#include "game/presentation/PopupManager.h"

namespace tour {

/// The game has finished changing into `state`.
inline bool Arrived(MainController::State state) {
    MainController* main = CachedObject::MAIN_GAME();
    return main && main->InitCompleted() && !main->isChangingState && main->CurState() == state;
}

/// The popup on top once no popup is moving, or nullptr.
inline engine::GameObject* ShownPopup() {
    PopupManager* popups = PopupManager::Instance();
    return popups && !popups->AnyPopupTweening() ? popups->GetShowingPopup(true) : nullptr;
}

/// The phone's alert is up: it takes every press until it is answered.
inline bool AlertShown() {
    return engine::platform::NativeDialogs::Get().front() != nullptr;
}

}  // namespace tour
