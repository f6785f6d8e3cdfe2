#include "game/battle/UIResultController.h"

#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"

void UIResultController::Awake() {
    // The battle switches it on at the route's end.
    setEnabled(false);
}

void UIResultController::OnEnable() {
    Singleton<UIResultController>::OnEnable();
    InitController* init = InitController::Instance();
    if (!init || !init->isGameState()) return;
    ShowResult();
}

void UIResultController::ShowResult() {
    setCurState(State::LEVEL_UP);
    MainController* main = CachedObject::MAIN_GAME();
    OnShowResult.Invoke(PlayerController::Instance(), main ? static_cast<int>(main->CurState()) : 0);
}

void UIResultController::setCurState(State state) {
    if (state == curState_) return;
    curState_ = state;
    if (state != State::CLOSED) return;
    if (PopupManager* popups = PopupManager::Instance()) popups->ClearQueue();
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT()) slot->tut_result = true;
    hasStatUp = false;
    MainController* main = MAIN_GAME();
    if (!main || main->CurState() != MainController::State::BATTLE) return;
    engine::Tweens::DelayedCall(this, 0.5f, [] {
        if (BattleController* battle = BattleController::Instance()) battle->EndBattle();
        EnemyController::DisableAll();
    });
}
