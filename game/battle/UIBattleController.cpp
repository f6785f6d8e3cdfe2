#include "game/battle/UIBattleController.h"

#include "game/battle/UIProjectileIndicator.h"
#include "game/frame/MainController.h"

void UIBattleController::setCurState(State state) {
    if (state == curState) return;
    curState = state;
    MainController* main = CachedObject::MAIN_GAME();
    if (!main) return;
    if (state == State::SETTING) {
        main->StopShakeCam();
        main->setGameIsPaused(true);
    } else {
        main->setGameIsPaused(false);
    }
}
