#pragma once
// The knight's battle unit. So far it carries what the main controller and the battle drive: its
// state with the entries of a route's end (the defeat and victory routines), its health and death
// test, showing or hiding its skeleton figure, the set-ups of its stat block and its place on the
// lane. The stat block is the catalogue's own
// player block of the knight's class (looked up once), so the knight writes into the catalogue.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/skeleton/AnimationState.h"
#include "game/battle/AnimInfo.h"
#include "game/battle/ArmourController.h"
#include "game/battle/ScPlayerAnimationController.h"
#include "game/frame/Singleton.h"
#include "game/playerdata/CharData.h"

class RunnerController;

class PlayerController : public Singleton<PlayerController> {
  public:
    enum class State : std::int32_t {
        SLEEP = 0,
        GET_UP = 1,
        IDLE = 2,
        WALK = 3,
        BATTLE = 4,
        ATTACK = 5,
        KNOCKBACK = 6,
        DEFEATED = 7,
        VICTORY = 8
    };

    /// The catalogue class whose player stat block the knight uses.
    std::string className = "Knight";
    float moveMulti = 1.0f;
    int level = 1;
    /// Experience needed for the next level: (level + 1)^3, kept by setLevel.
    int maxExp = 8;
    std::string idleAnim = "idle";
    std::string battleIdleAnim = "idle2";
    std::string walkAnim = "walk";
    std::string runAnim = "run";
    std::string defeatAnim = "defeatedLoop";
    std::string defeatUpAnim = "defeatedUp";
    std::string victoryDownAnim = "victoryDown";
    std::string victoryAnim = "victoryLoop";
    std::string knockbackAnim = "knockback";
    std::string defeatDownAnim = "defeatedDown";
    /// A charge is under way (the charge skill sets it).
    bool isCharging = false;
    /// Experience earned on the current route, granted by the result screens.
    int accEXP = 0;
    /// The animation queue of the knight's figure.
    engine::Ref<ScPlayerAnimationController> pAnimController;
    /// Attack animation names per weapon type.
    std::vector<AttackAnimInfo> attackAnimsInfos;
    /// The base movement multiplier; the armour-set bonus writes it.
    float oriMovementMtp = -1.0f;

    /// The catalogue's player block of the knight's class, looked up once; null when missing.
    const std::shared_ptr<CharData::Stat>& charStats();
    /// The battle knight's appearance controller, among the children; null when there is none.
    ArmourController* armour() const { return GetComponentInChildren<ArmourController>(true); }
    /// Health: the HP of the stat block (0 without one).
    float GetHp();
    /// Health below 1, or the knight is down.
    bool IsDead();

    State CurState() const { return curState_; }
    State prevState() const { return prevState_; }
    /// A new state runs its entry (PlayerControllerStates.cpp); the same state does nothing.
    void setCurState(State state);
    /// The battle's set-up: DEFEATED without its entry, so the first IDLE or BATTLE is a change.
    void Init();
    /// Back to local x -200 on the lane; the checkpoint marker and the chest keep their distance.
    void ResetPos();
    /// Ends the skills and slides the skill buttons out.
    void ResetSkills();
    /// Runs on after a stop on the lane (a saved NPC, a checkpoint), in a battle only.
    void ContinueBattle(bool addBatchCount);
    /// The lane speed the background follows: the battle's unit times MVSPD and moveMulti.
    float MoveSpeed();
    /// The knockback slide's speed.
    float KnockbackSpeed();
    /// The lane runner on the knight's object, looked up once.
    RunnerController* runner();
    /// Queues the knockback, or the fatal fall when the knight is dead.
    void PlayKnockbackAnim();
    /// One blow animation as the runner asks at each approach: the first of the table's
    /// animations, once on the upper body.
    void PlayAttackAnim();
    /// Plays a whole-body animation on the figure when it has it.
    void PlayFullBodyAnim(const std::string& anim, bool loop);

    /// With instant false sets the figure's alpha to 1 or 0 at once; with instant true tweens it
    /// to 1 over speed seconds.
    void Show(bool show, bool instant, float speed = 0.5f);
    /// A new level (capped at the main controller's levelCap): the block's LEVEL, full health,
    /// maxExp and the save slot's level follow it.
    void setLevel(int value);
    /// In a battle: health at least 1 and, from VICTORY or DEFEATED, the get-up; returns the
    /// get-up's length in seconds (0 otherwise, and always 0 outside a battle).
    float GetUp();
    /// A new game: a fresh stat block at level 1.
    void InitNew();
    /// A restored game: the stat block set up and the level (at least 1) and HP from the slot.
    void InitOld();
    /// Plays "resetWeapon"; its event "reset_completed" reports loading progress and, before the
    /// Game state, the battle knight's reset to start-up. A figure without it reports at once.
    void ResetWeapon();

    /// The charge is on; the live stat block counts it as one charged blow.
    bool IsCharged() const { return isCharged_; }
    void setIsCharged(bool value) {
        if (value == isCharged_) return;
        isCharged_ = value;
        if (const auto& stats = charStats()) {
            stats->chargedCount = value ? 1 : 0;
            stats->statsChanged = true;
        }
    }
    /// The shield is up.
    bool IsShielded() const { return isShielded_; }
    void setIsShielded(bool value) { isShielded_ = value; }

    std::string_view typeName() const override { return "PlayerController"; }

    ENGINE_FIELDS(PlayerController, ENGINE_FIELD(pAnimController) ENGINE_FIELD(attackAnimsInfos))

  private:
    engine::Routine Defeated();
    engine::Routine Victory();
    void OnSkeletonEvent(engine::TrackEntry& entry, const engine::EventData& e);
    void ResetCompleted();

    bool tryGetStats_ = false;
    bool tryGetRunner_ = false;
    engine::Ref<RunnerController> runner_;
    std::shared_ptr<CharData::Stat> charStats_;
    State curState_ = State::SLEEP;
    bool isCharged_ = false;
    bool isShielded_ = false;
    State prevState_ = State::SLEEP;
};
