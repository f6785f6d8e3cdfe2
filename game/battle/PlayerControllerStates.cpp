// The knight's state entries and the two routines that end a route: the defeat and the victory.
// Both move the battle on to its result; every state change of the battle resets its speed, so a
// route that ends while slowed ends at normal speed.
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/TreasureController.h"
#include "game/frame/MainController.h"
#include "game/frame/Yielders.h"
#include "game/playerdata/SaveSlot.h"
#include "game/town/UIVillageController.h"

namespace {
bool InBattle() {
    MainController* main = CachedObject::MAIN_GAME();
    return main && main->CurState() == MainController::State::BATTLE;
}
}  // namespace

void PlayerController::setCurState(State state) {
    if (state == curState_) return;
    prevState_ = curState_;
    curState_ = state;
    if (state == State::DEFEATED) engine::AudioManager::Get().StopMusic(1.0f);
    switch (state) {
        case State::GET_UP:
            if (InBattle() && prevState_ == State::DEFEATED) PlayFullBodyAnim(defeatUpAnim, false);
            break;
        case State::IDLE:
            PlayFullBodyAnim(InBattle() ? battleIdleAnim : idleAnim, true);
            break;
        case State::WALK:
            PlayFullBodyAnim(walkAnim, true);
            break;
        case State::BATTLE:
            PlayFullBodyAnim(runAnim, true);
            break;
        case State::DEFEATED:
        case State::VICTORY:
            ResetSkills();
            moveMulti = 1.0f;
            // Only a knight on a route has an ending to play.
            if (InBattle() && gameObject()->activeInHierarchy())
                StartRoutine(state == State::DEFEATED ? Defeated() : Victory());
            break;
        default:
            break;
    }
}

void PlayerController::Init() {
    curState_ = State::DEFEATED;
    moveMulti = 1.0f;
    if (const auto& stats = charStats()) stats->InitPlayer();
}

engine::Routine PlayerController::Defeated() {
    if (BattleController* battle = BattleController::Instance()) battle->canOpenSettings = false;
    if (UIVillageController* town = UIVillageController::Instance())
        if (engine::Button* b = town->settingBtn.get()) b->setInteractable(false);
    PlayFullBodyAnim(defeatAnim, true);
    auto* figure = GetComponentInChildren<engine::SkeletonAnimation>(true);
    const float length = figure && figure->state() ? figure->state()->GetDuration(defeatAnim) : 0.0f;
    co_await Yielders::Get(length);
    if (BattleController* battle = BattleController::Instance())
        battle->setCurState(BattleController::State::RESULT);
    co_await Yielders::Get(2.0f);
    if (TreasureController* chest = TreasureController::Instance()) chest->setEnabled(false);
}

engine::Routine PlayerController::Victory() {
    PlayFullBodyAnim(idleAnim, true);
    co_await engine::NextFrame{};
    BattleController* battle = BattleController::Instance();
    if (battle && battle->CurState() != BattleController::State::RESULT_TREASURE)
        battle->setCurState(BattleController::State::RESULT);
    // An empty name is no delivery.
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        slot && slot->curDelivery && !slot->curDelivery->name.empty())
        slot->curDelivery->completed = true;
}

void PlayerController::ResetPos() {
    engine::Transform* t = transform();
    const float oldX = t->position().x;
    engine::Vector3 local = t->localPosition();
    t->setLocalPosition({-200.0f, local.y, local.z});
    const float newX = t->position().x;
    if (BattleController* battle = BattleController::Instance()) battle->ReposCheckpoint(oldX, newX);
    if (TreasureController* chest = TreasureController::Instance()) chest->Repos(oldX, newX);
}

void PlayerController::ResetSkills() {
    if (UIVillageController* town = UIVillageController::Instance())
        town->TransitionSkillBtn(false, true, 0.0f);
}

void PlayerController::ContinueBattle(bool addBatchCount) {
    if (!InBattle()) return;
    BattleController* battle = BattleController::Instance();
    if (addBatchCount && battle && battle->CurState() == BattleController::State::BATTLE) {
        engine::Ref<BattleController> ref(battle);
        // The NPC walks off before the next batch comes.
        engine::Tweens::DelayedCall(battle, 2.0f, [ref] {
            if (BattleController* b = ref.get()) b->setBatchCount(b->BatchCount() + 1);
        });
    }
    if (battle && battle->CurState() == BattleController::State::BATTLE)
        if (UIVillageController* town = UIVillageController::Instance())
            town->TransitionSkillBtn(true, false, 0.0f);
    moveMulti = 1.0f;
    setCurState(State::BATTLE);
}

float PlayerController::MoveSpeed() {
    BattleController* battle = BattleController::Instance();
    const auto& stats = charStats();
    const float base = battle ? battle->moveSpeed : 0.0f;
    return base * (stats ? stats->MVSPD() : 1.0f) * moveMulti;
}

float PlayerController::KnockbackSpeed() {
    BattleController* battle = BattleController::Instance();
    return battle ? battle->knockbackSpeed : 0.0f;
}

void PlayerController::PlayFullBodyAnim(const std::string& anim, bool loop) {
    auto* figure = GetComponentInChildren<engine::SkeletonAnimation>(true);
    engine::AnimationState* state = figure ? figure->state() : nullptr;
    if (!state || !state->HasAnimation(anim)) return;
    state->SetAnimation(0, anim, loop);
}
