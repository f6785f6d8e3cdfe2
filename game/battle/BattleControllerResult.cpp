// The route's end: the result routine, the walk-out after the result screens, the early exit from
// the battle pause and leaving the battle, which tears down everything the set-up made.
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/ProjectileController.h"
#include "game/battle/StatBonusController.h"
#include "game/battle/TreasureController.h"
#include "game/battle/UIBattleController.h"
#include "game/battle/UIResultController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/Yielders.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIScreenFade.h"
#include "game/presentation/scene/BackgroundController.h"
#include "game/town/UIVillageController.h"

namespace {
void HideStageTimer() {
    if (UIBattleController* hud = UIBattleController::Instance())
        if (engine::GameObject* timer = hud->compiledStageTimer.get()) timer->SetActive(false);
}
}  // namespace

// Waits twice, one second and then one frame, and the knight is looked up again after each wait,
// because he may be gone or dead by then. A living knight with a saved NPC leads to SAVE_NPC;
// every other case, defeat included, leads to RESULT_TREASURE.
engine::Routine BattleController::Result() {
    HideStageTimer();
    PlayerController* knight = PlayerController::Instance();
    if (knight && knight->IsDead()) {
        if (UIScreenFade* fade = UIScreenFade::Instance()) {
            fade->SendToBack();
            fade->Fade(0.0f, 0.0f, false);
            fade->Fade(1.0f, 0.5f, true);
        }
    }
    co_await Yielders::Get(1.0f);

    if (UIBattleController* hud = UIBattleController::Instance()) hud->setEnabled(false);
    gameIsEnd = true;
    knight = PlayerController::Instance();
    const bool alive = knight && !knight->IsDead();
    MainController* main = CachedObject::MAIN_GAME();
    if (alive && main && main->CurSelectedLevel()) {
        // Copied by value, so the save and the event's listeners get the same stage even if the
        // main controller's selection changes in between.
        const SelectedLevel selected = *main->CurSelectedLevel();
        InitController* init = InitController::Instance();
        std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
        // Recording needs both the save slot and the catalogue, but the event below is raised even
        // when one of them is absent and nothing was recorded.
        if (slot && init && init->CurGameData())
            slot->SetStageComplete(*init->CurGameData(), selected, gameTime);
        OnSetStageComplete.Invoke(selected, gameTime);
        if (curStage_ && curStage_->isEndless) knight->setCurState(PlayerController::State::IDLE);
    }
    if (knight) knight->ResetSkills();
    if (BackgroundController* bg = curBG()) bg->setReadyToStop(true);
    if (UIVillageController* town = UIVillageController::Instance()) {
        town->ShowSkillBtn(false);
        town->TransitionSkillBtn(false, true, 0.0f);
    }
    co_await engine::NextFrame{};

    knight = PlayerController::Instance();
    // The order of the tests matters: CheckUnlockNPC changes the state itself, so it may run only
    // once the knight is known to be alive.
    if (knight && !knight->IsDead() && CheckUnlockNPC()) {
        knight->ContinueBattle(true);
    } else if (curState_ != State::RESULT_TREASURE) {
        setCurState(State::RESULT_TREASURE);
    }
}

void BattleController::EndBattle() {
    endBattleCalled_ = true;
    if (PlayerController* knight = PlayerController::Instance()) knight->ResetPos();
    StartRoutine(EndBattleRoutine());
}

engine::Routine BattleController::EndBattleRoutine() {
    canOpenSettings = false;
    PlayerController* knight = PlayerController::Instance();
    // Goes on at once only for a knight in DEFEATED; in any other state, or with no knight, the
    // change of state comes one frame later.
    if (!knight || knight->CurState() != PlayerController::State::DEFEATED) co_await engine::NextFrame{};
    setCurState(State::GO_TO_NEXT_SCENE);
}

void BattleController::CloseGame() {
    // Unhooked first, so that a later popup closing doesn't end a battle again.
    if (PopupManager* popups = PopupManager::Instance())
        popups->lastClosedCallback.RemoveListener(this, &BattleController::CloseGame);
    if (MainController* main = CachedObject::MAIN_GAME()) main->setGameIsPaused(false);
    engine::Tweens::Kill(engine::TweenId{std::string("delayLoop")});
    engine::Tweens::Kill(engine::TweenId{std::string("startBattleAfterRunIn")});
    HideStageTimer();
    // setCurState resets the scale too, but it does nothing when the state is already the
    // requested one, so the scale is set here in any case.
    setCurTimeScale(10);
    PlayerController* knight = PlayerController::Instance();
    // Back to running, as the lane would put him: the set-up lays the knight down until the fight
    // starts, and leaving before it must not count as a defeat.
    if (knight && knight->GetHp() >= 1.0f && knight->CurState() == PlayerController::State::DEFEATED)
        knight->setCurState(PlayerController::State::BATTLE);
    setCurState(curStage_ && curStage_->isEndless ? State::RESULT : State::GO_TO_NEXT_SCENE);
    if (knight) knight->ResetPos();
    EnemyController::DisableAll();
    ProjectileController::DisableAll();
    StatBonusController::DisableAll();
}

// The marker's offset from the knight is kept. With the knight moved from 900 to 100 and the
// marker at 1100, the new x is 100 - (900 - 1100) = 300, still 200 ahead of him.
void BattleController::ReposCheckpoint(float oldPosX, float newPosX) {
    engine::GameObject* marker = checkpointGO();
    if (!marker || !marker->activeSelf()) return;
    engine::Vector3 p = marker->transform()->position();
    p.x = newPosX - (oldPosX - p.x);
    marker->transform()->setPosition(p);
}

// More than a query: when EndOfStage has left an NPC in activeNPC, this also enters SAVE_NPC.
bool BattleController::CheckUnlockNPC() {
    if (!activeNPC) return false;
    setCurState(State::SAVE_NPC);
    return true;
}

void BattleController::OnDisable() {
    // The disable in Awake, before start-up reaches its game state, leaves nothing.
    InitController* init = InitController::Instance();
    if (!init || !init->isGameState()) return;
    LeaveBattle();
}

void BattleController::LeaveBattle() {
    // A result still on its way must not run on into the town.
    StopAllRoutines();
    if (UIBattleController* hud = UIBattleController::Instance()) hud->setEnabled(false);
    if (UIResultController* result = UIResultController::Instance()) result->setEnabled(false);
    if (PlayerController* knight = PlayerController::Instance()) knight->ClearBattleSkills();
    gameTime = 0.0f;
    hasTreasureBox = false;
    // Must come before the container is destroyed and its reference reset, since checkpointGO
    // finds the marker among the container's children.
    if (engine::GameObject* marker = checkpointGO()) {
        marker->SetActive(false);
        marker->transform()->setPosition({0.0f, 1000.0f, 0.0f});
    }
    if (TreasureController* chest = TreasureController::Instance()) chest->setEnabled(false);
    if (engine::Transform* container = mainContainer.get()) engine::Object::Destroy(container->gameObject());
    mainContainer.reset();
    // Forgotten together with the lookup flag; otherwise the next set-up would not search its own
    // new container for the marker.
    checkpointGO_.reset();
    tryGetCheckpoint_ = false;
}
