#include "game/battle/BattleController.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/PlayerController.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"

void BattleController::Awake() {
    // Off until the BATTLE route enables it.
    setEnabled(false);
}

void BattleController::OnEnable() {
    Singleton<BattleController>::OnEnable();
    MainController* main = CachedObject::MAIN_GAME();
    if (!main || main->CurState() != MainController::State::BATTLE) return;
    // The battle start: forced through RESULT so the entry of RUN_IN always runs.
    setCurState(State::RESULT);
    setCurState(State::RUN_IN);
    canOpenSettings = false;
}

engine::Routine BattleController::Setup() {
    OnSetupBattle.Invoke(*this);
    if (!mainContainer) {
        engine::GameObject* container = engine::GameObject::Create("Container", gameObject());
        container->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        mainContainer = engine::Ref<engine::Transform>(container->transform());
    }
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    if (PlayerController* knight = PlayerController::Instance()) {
        InitController* init = InitController::Instance();
        const float width = init ? init->CurrentScreenSize().x : 0.0f;
        engine::Vector3 p = knight->transform()->localPosition();
        knight->transform()->setLocalPosition({-(width * 0.5f + 150.0f), p.y, p.z});
    }
}

void BattleController::RunInBattle() {
    PlayerController* knight = PlayerController::Instance();
    MainController* main = CachedObject::MAIN_GAME();
    if (!knight || !main) return;
    engine::Transform* t = knight->transform();
    if (Global::videoMode) {
        engine::Vector3 p = t->localPosition();
        t->setLocalPosition({p.x, -430.0f, p.z});
        engine::Tweens::LocalMoveX(t, 0.0f, main->runInBattleSpeed).SetEase(main->runInBattleEaseType);
        return;
    }
    engine::Tweens::LocalMoveX(t, -200.0f, main->runInBattleSpeed).SetEase(main->runInBattleEaseType);
}

void BattleController::StartBattleAfterRunIn() {
    setCurState(State::IDLE);
}

void BattleController::setCurState(State state) {
    if (state == curState_) return;
    curState_ = state;
    setCurTimeScale(10);
    switch (state) {
        case State::RUN_IN:
            areaCount = -1;
            isCheckpoint = false;
            break;
        case State::IDLE:
            // No pre-battle dialogue can open yet, so the fight goes on at once.
            setCurState(State::BATTLE);
            if (areaCount < 0) areaCount = 0;
            break;
        case State::BATTLE:
            if (PlayerController* knight = PlayerController::Instance();
                knight && CachedObject::MAIN_GAME() &&
                CachedObject::MAIN_GAME()->CurState() == MainController::State::BATTLE)
                knight->setCurState(PlayerController::State::BATTLE);
            break;
        case State::GO_TO_NEXT_SCENE:
            GoToNextScene();
            break;
        case State::GO_TO_VILLAGE:
            if (MainController* main = CachedObject::MAIN_GAME())
                main->ChangeState(MainController::State::VILLAGE);
            break;
        default:
            break;
    }
}

void BattleController::setCurTimeScale(int scale) {
    if (scale == curTimeScale) return;
    curTimeScale = scale;
    engine::Time::setTimeScale(static_cast<float>(scale) / 10.0f);
    engine::Time::setTweenTimeScale(static_cast<float>(scale) / 10.0f);
}
