// Leaving a battle: the closing flow the battle pause hangs on the popup manager, and the walk on
// to the town that ends every battle.
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/frame/MainController.h"
#include "game/presentation/PopupManager.h"

void BattleController::CloseGame() {
    if (PopupManager* popups = PopupManager::Instance())
        popups->lastClosedCallback.RemoveListener(this, &BattleController::CloseGame);
    if (MainController* main = CachedObject::MAIN_GAME()) main->setGameIsPaused(false);
    engine::Tweens::Kill(engine::TweenId{std::string("delayLoop")});
    engine::Tweens::Kill(engine::TweenId{std::string("startBattleAfterRunIn")});
    setCurTimeScale(10);
    // No endless stages yet, whose leaving would show the result screens instead.
    setCurState(State::GO_TO_NEXT_SCENE);
}

void BattleController::GoToNextScene() {
    PlayerController* knight = PlayerController::Instance();
    if (knight && !knight->IsDead()) knight->setCurState(PlayerController::State::WALK);
    MainController* main = CachedObject::MAIN_GAME();
    const float delay = main ? main->endBattleDelay : 2.0f;
    engine::Ref<BattleController> self(this);
    engine::Tweens::DelayedCall(this, delay, [self] {
        if (self && self->CurState() == State::GO_TO_NEXT_SCENE) self->setCurState(State::GO_TO_VILLAGE);
    });
}
