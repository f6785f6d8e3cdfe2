/*
 * Answers a tap on the notice board by storing the open type before the popup opens, since the
 * quest screen reads it; a popup that is not found is only logged, and the tap sound still plays.
 */
#include "game/town/NoticeBoardController.h"

#include "engine/core/Log.h"
#include "game/frame/Global.h"
#include "game/frame/MainController.h"
#include "game/presentation/PopupManager.h"
#include "game/town/UIVillageController.h"

void NoticeBoardController::OnClick() {
    Global::questOpenType = BOARD_OPEN_TYPE;
    if (UIVillageController* hud = UIVillageController::Instance()) hud->SlideGoBtnDown(true, 0.2f);
    if (PopupManager* popups = PopupManager::Instance()) {
        try {
            popups->OpenPopup("Quest Selection");
        } catch (const PopupNotFoundException& e) {
            engine::Log::Warningf("Notice board: {}", e.what());
        }
    }
    if (MainController* main = MainController::Instance()) main->PlayAudio("ui_tap", true);
}
