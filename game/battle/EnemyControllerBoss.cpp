// The enemy's defeat (request, routine and flight) and a boss's speech with its two endings.
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UIBossPanel.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/MainController.h"
#include "game/frame/Yielders.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/effects/SkeletonWrapper.h"
#include "game/quests/AchievementManager.h"
#include "game/skills/BaseSkillStaff.h"

namespace {
constexpr float kSpeechDistance = 400.0f;
}

// Update calls this on each frame that reports zero HP, so the first test makes it act once. A
// common enemy goes straight to Defeated; a boss goes to Idle, where BossSpeechCheck talks again
// and ContinueBossState picks the ending.
void EnemyController::SetState_Defeated() {
    if (curState_ == State::Defeated || curState_ == State::Idle) return;
    if (isBoss) {
        // Back to Idle: the boss speaks once more before it falls, runs or fights on.
        if (BattleController* battle = BattleController::Instance()) battle->PlayBattleMusic();
        if (BaseSkillStaff* staff = SkillStaff()) staff->StopAllRoutines();
        // Cleared so that BossSpeechCheck, which Update runs in Idle, lets the boss talk a second
        // time.
        bossGaveSpeech = false;
        setCurState(State::Idle);
        if (UIBossPanel* panel = UIBossPanel::Instance()) panel->setEnabled(false);
        return;
    }
    setTalkingEnemy(nullptr);
    setCurState(State::Defeated);
}

// Runs beside DefeatFlight, which Update calls meanwhile. With a 1.0 s animation the figure starts
// to fade at 1.2 s and the enemy is switched off at about 1.5 s.
engine::Routine EnemyController::DefeatRoutine() {
    DropItems();
    if (RunnerController* r = runner()) r->setEnabled(false);
    if (MainController* main = CachedObject::MAIN_GAME())
        main->PlayAudio(PRE_ENEMY_HIT + gameObject()->name() + "_defeated", true);
    engine::SkeletonAnimation* sk = skeleton();
    const float length = SkeletonWrapper::Play(sk, defeatedAnim, false, 0);
    co_await Yielders::Get(length + 0.2f);
    // The figure is fetched again because it may have gone during the wait. The tween callbacks
    // hold a Ref and test it on each call for the same reason.
    if (engine::SkeletonAnimation* figure = skeleton(); figure && figure->skeleton()) {
        figure->skeleton()->setAlpha(1.0f);
        engine::Ref<engine::SkeletonAnimation> ref(figure);
        engine::Tweens::To(
            figure,
            [ref] {
                engine::SkeletonAnimation* s = ref.get();
                return s && s->skeleton() ? s->skeleton()->alpha() : 0.0f;
            },
            [ref](float a) {
                if (engine::SkeletonAnimation* s = ref.get(); s && s->skeleton()) s->skeleton()->setAlpha(a);
            },
            0.0f, 0.3f)
            .SetId("die_fade");
    }
    co_await Yielders::Get(0.3f);
    // Forced off, so the idle plays whatever the flag said.
    isRunning_ = true;
    setIsRunning(false);
    BattleController* battle = BattleController::Instance();
    // The kill is counted here, after the fall, while the experience was already added when
    // EnterState entered Defeated.
    if (battle && battle->AddEnemyKill(gameObject()->name())) battle->AddSpawnCount();
    if (std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT()) ++slot->totalEnemyDefeated;
    if (AchievementManager* ach = AchievementManager::Instance())
        ach->AddAchievementCountByGroup("enemy", 1.0f);
    setEnabled(false);
}

void EnemyController::DefeatFlight() {
    // First frame only: the old parent is stored before SetParent replaces it, and the listener is
    // removed before it is added so that it is registered once.
    if (!flightStarted_) {
        flightStarted_ = true;
        oriParent = engine::Ref<engine::Transform>(transform()->parent());
        if (PlayerController* knight = PlayerController::Instance())
            transform()->SetParent(knight->transform(), true);
        OnDisableObjectEventHandler.RemoveListener(this, &EnemyController::RestoreParent);
        OnDisableObjectEventHandler.AddListener(this, &EnemyController::RestoreParent);
        OnDefeatedEventHandler.Invoke();
    }
    BattleController* battle = BattleController::Instance();
    // The same step goes to x and y, so the enemy flies at 45 degrees: a knockbackSpeed of 300 and
    // a 0.02 s frame give 12 units each way. Without a battle controller it stays in place.
    const float step = 2.0f * (battle ? battle->knockbackSpeed : 0.0f) * engine::Time::deltaTime();
    engine::Vector3 p = transform()->position();
    transform()->setPosition({p.x + step, p.y + step, p.z});
}

void EnemyController::BossSpeechCheck() {
    if (!isBoss || bossGaveSpeech) return;
    if (UIDialogueController* box = UIDialogueController::Instance(); box && box->isActiveAndEnabled())
        return;
    PlayerController* knight = PlayerController::Instance();
    // Only the distance along x counts: a knight at 1000 sets off a boss at 1350, but not one at
    // 1400, since exactly 400 is still too far.
    if (!knight ||
        std::fabs(knight->transform()->position().x - transform()->position().x) >= kSpeechDistance)
        return;
    setTalkingEnemy(this);
    // Read before the threshold is cleared, so the choice of ending rests on the state that
    // brought the boss here. The threshold is cleared before the lookup, so that one stored by
    // Flow during the talk survives.
    const bool beaten = isDead();
    bossCheckHPPerc = 0.0f;
    if (DialogueList::CheckForDialogue("BATTLE")) {
        if (UIDialogueController* box = UIDialogueController::Instance()) {
            // Both endings are removed first, so closing the box runs just one of them:
            // ContinueBossState for a beaten boss, StartBossBattle otherwise.
            box->OnDialogueClose.RemoveListener(this, &EnemyController::ContinueBossState);
            box->OnDialogueClose.RemoveListener(this, &EnemyController::StartBossBattle);
            if (beaten)
                box->OnDialogueClose.AddListener(this, &EnemyController::ContinueBossState);
            else
                box->OnDialogueClose.AddListener(this, &EnemyController::StartBossBattle);
            if (box->CurDialogue() && !box->CurDialogue()->Body().empty())
                knight->setCurState(PlayerController::State::IDLE);
        }
    } else {
        knight->setCurState(PlayerController::State::IDLE);
        if (beaten)
            ContinueBossState(false);
        else
            StartBossBattle(false);
        setTalkingEnemy(nullptr);
    }
    bossGaveSpeech = true;
}

void EnemyController::StartBossBattle(bool /*stillRunning*/) {
    // Unsubscribes itself, or the close of a later dialogue would start the fight again.
    if (UIDialogueController* box = UIDialogueController::Instance())
        box->OnDialogueClose.RemoveListener(this, &EnemyController::StartBossBattle);
    setTalkingEnemy(nullptr);
    if (!isBoss) return;
    if (PlayerController* knight = PlayerController::Instance())
        knight->setCurState(PlayerController::State::BATTLE);
    if (showHPBar)
        if (UIBossPanel* panel = UIBossPanel::Instance()) panel->Setup(this);
    setCurState(State::Run);
}

void EnemyController::ContinueBossState(bool /*stillRunning*/) {
    if (UIDialogueController* box = UIDialogueController::Instance())
        box->OnDialogueClose.RemoveListener(this, &EnemyController::ContinueBossState);
    const auto& stats = CharStats();
    const float hp = stats ? stats->HP() : 0.0f;
    PlayerController* knight = PlayerController::Instance();
    // The order decides: with 12 HP left and both flags set the boss runs away. At zero HP neither
    // flag counts and it falls; missing stats are taken as zero HP.
    if (hp > 0.0f && bossCanRunAway) {
        setCurState(State::RunAway);
    } else if (hp > 0.0f && bossCanCheckHP) {
        // Its threshold was reset before the speech: it now fights to the end.
        if (knight) knight->setCurState(PlayerController::State::BATTLE);
        setCurState(State::Run);
    } else if (hp <= 0.0f) {
        if (knight) knight->setCurState(PlayerController::State::BATTLE);
        // Set directly, because SetState_Defeated returns at once for an enemy in Idle.
        setCurState(State::Defeated);
    }
}

void EnemyController::Flow(const Dialogue::Flow& flow) {
    auto threshold = [&flow, this]() {
        const std::string text = flow.action.value_or(std::string());
        float value = 0.0f;
        const char* begin = text.data();
        const auto [end, err] = std::from_chars(begin, begin + text.size(), value);
        // The whole text must be a number: '0.3' gives 0.3, while '30%' stops at the percent sign
        // and is taken as 0, as is a missing action.
        if (text.empty() || err != std::errc() || end != begin + text.size()) {
            engine::Log::Warningf("{}: the flow '{}' has no number in '{}'; taken as 0", hiddenName,
                                  flow.value, text);
            return 0.0f;
        }
        return value;
    };
    if (flow.value == "runaway") {
        bossCanRunAway = true;
        bossCheckHPPerc = threshold();
    } else if (flow.value == "checkhp") {
        bossCanCheckHP = true;
        bossCheckHPPerc = threshold();
    } else if (flow.value == "animation") {
        PlayAnimWithDefault(flow.action.value_or(std::string()), true);
    }
}
