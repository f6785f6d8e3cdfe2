/*
 * Answers the road sign's button: the tap sound plays first, then the route selection opens and
 * the go button slides down, each step skipped when its controller is absent.
 */
#include "game/town/SignboardController.h"

#include "engine/core/Log.h"
#include "game/frame/MainController.h"
#include "game/presentation/PopupManager.h"
#include "game/town/UIVillageController.h"

namespace {

constexpr float kSlideSeconds = 0.2f;

// A PopupNotFoundException ends here as a warning, so ButtonClicked still reaches its slide.
void Open(const char* popup) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    try {
        popups->OpenPopup(popup);
    } catch (const PopupNotFoundException& e) {
        engine::Log::Warningf("Town building: {}", e.what());
    }
}

void Tap() {
    if (MainController* main = MainController::Instance()) main->PlayAudio("ui_tap", true);
}

void SlideGoDown() {
    if (UIVillageController* hud = UIVillageController::Instance()) hud->SlideGoBtnDown(true, kSlideSeconds);
}

}  // namespace

void SignboardController::ButtonClicked() {
    Tap();
    Open("Level Selection");
    SlideGoDown();
}
