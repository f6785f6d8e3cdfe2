#pragma once
// An enemy or boss on a route's lane. Enemies are pooled for the whole battle: each registers
// itself when made and switches itself off at once; switching it on is the spawn and runs its
// set-up, switching it off returns it to the pool parked out of sight. The stat block is cloned
// from the catalogue once per pooled object and re-initialised at every spawn, so nothing a
// battle does to an enemy reaches the catalogue.
//
// Rules callers rely on:
// - GetHp answers -1 until the enemy has been set up for the current spawn.
// - An object name with no stat block cannot be set up: Spawn refuses it (one warning per name)
//   and the stage script counts it as done, so the script cannot wait for it.
// - Every spawn reseeds the shared generator from the clock seed (the headless runner fixes the
//   clock, so a seeded run replays).
// - Timed steps are tween delayed calls (spawn delay, cast throttle, attack end) and routines
//   (shot, melee attack, defeat); all are bound to this object and die with it.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/battle/IUnitWithHealth.h"
#include "game/battle/IUnitWithStatBuffs.h"
#include "game/battle/IUnitWithWeapon.h"
#include "game/battle/Projectile.h"
#include "game/battle/RunnerController.h"
#include "game/dialogue/Dialogue.h"
#include "game/frame/CachedObject.h"
#include "game/playerdata/CharData.h"

namespace engine {
class SkeletonAnimation;
}
class AilmentController;
class BaseSkillStaff;
class EnemySpellController;
class RandAnimManager;
class SliderController;

class EnemyController : public CachedObject,
                        public IUnitWithHealth,
                        public IUnitWithStatBuffs,
                        public IUnitWithWeapon {
  public:
    enum class State : std::int32_t {
        Run = 0,
        Attack = 1,
        Knockback = 2,
        Defeated = 3,
        ShieldUp = 4,
        BackAway = 5,
        RunAway = 6,
        Victory = 7,
        Idle = 8,
        CastingSkill = 9
    };
    using AttackType = CharData::Stat::AttackType;

    static constexpr float SPAWN_INTERVAL = 0.5f;
    static constexpr float KB_PENALTY_RANGE_ATK = 0.2f;
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr const char* PRE_ENEMY_HIT = "enemy_";
    static constexpr const char* POST_ENEMY_HIT = "_hit";
    static constexpr const char* SHADOW_STR = "shadow";
    static constexpr const char* BGM_BOSS_STR = "boss";
    static constexpr const char* UNDERLINE_STR = "_";
    static constexpr const char* defaultAnim = "default";
    static constexpr const char* idleAnim = "idle";
    static constexpr const char* walkAnim = "walk";

    // ---- template fields ----
    AttackType attackType = AttackType::Melee;
    /// Within this distance the runner reports the knight as near; 0 or less: never near.
    float meleeRange = 0.0f;
    engine::Ref<engine::Transform> shootPos;
    /// A ranged enemy shoots only within this distance; 0 or less: at any distance.
    float rangedRange = 0.0f;
    Projectile::Type defaultProjectile = Projectile::Type::None;
    int shootCount = 1;
    bool useRangedAnimAsInterval = false;
    float shootInterval = 1.0f;
    float runAwayDist = 600.0f;
    float runAwaySpeed = 200.0f;
    bool isBoss = false;
    bool showHPBar = false;
    std::string iconSprite;
    std::string battleIconSprite;
    std::vector<std::string> hurtAnims{"knockback"};
    std::string defeatedAnim = "defeated";
    std::vector<std::string> attackAnims{"attack"};
    std::string walkMeleeAnim = "walkMelee";
    std::vector<std::string> rangedAttackAnims{"attackShoot"};
    engine::Ref<engine::SpriteRenderer> shieldSprite;
    float shieldUpChance = 0.0f;
    bool dropItemWhenKnockback = false;
    bool isAttackAnimWithUB = false;
    bool muteAttack = false;

    // ---- run-time fields ----
    /// The enemy's own block; set up on first use (CharStats), or given by its maker.
    std::shared_ptr<CharData::Stat> charStats;
    std::vector<std::shared_ptr<StatBuffInfo>> statBuffs;
    std::string hiddenName;
    /// Fired by the next "shoot" event, then cleared.
    std::optional<Projectile::Attack> fixedProjectile;
    bool shouldRunFromPlayer = false;
    int curShootCount = 0;
    bool shouldCastSkill = true;
    bool attackAnimationDone = true;
    bool hasShieldedUp = false;
    bool hasKnockbacked = false;
    bool bossCanRunAway = false;
    bool bossCanCheckHP = false;
    float bossCheckHPPerc = 0.0f;
    bool bossGaveSpeech = false;
    engine::Ref<engine::Transform> oriParent;
    std::string customAnim;
    State oriCurState = State::Run;
    /// Speed factor while backing away; the runner reads it.
    float backAwayMulti = 0.0f;
    bool bookedToSpawn = false;
    bool initialized = false;

    engine::Event<> OnEnableObjectEventHandler;
    engine::Event<> OnDisableObjectEventHandler;
    engine::Event<> OnDefeatedEventHandler;

    // ---- pool and registry ----
    /// Every pooled enemy, in creation order; none before the first enemy is made.
    static std::vector<engine::Ref<EnemyController>>* enemies();
    /// The enabled enemies by attack type, in the order of enabling.
    static std::vector<engine::Ref<EnemyController>>* activeMelee();
    static std::vector<engine::Ref<EnemyController>>* activeRanged();
    /// The boss speaking now, or none.
    static EnemyController* talkingEnemy();
    static void setTalkingEnemy(EnemyController* enemy);
    /// Switches off every registered enemy.
    static void DisableAll();
    /// Only in BATTLE: the first free enemy of that object name, spawned now (order 0 or less)
    /// or order x 0.5 s later, its sorting order set to order; none when none is free or the name
    /// has no stat block (that is warned once per name).
    static EnemyController* Spawn(std::string_view type, int order);
    /// The name was refused for having no stat block.
    static bool NoStatBlock(std::string_view name);
    /// The first active melee enemy of that name, else the first active ranged one; none.
    static EnemyController* GetActive(std::string_view name);
    /// Enters the lane at the battle's spawn point.
    void SpawnThis();

    // ---- unit interfaces ----
    /// Health, or -1 while the enemy is not set up.
    float GetHp() override;
    float GetMaxHp() override;
    void DecrementHP(DamageInfo& dmgInfo) override;
    bool IsEventHappening() override { return false; }
    void AddStatBuff(std::shared_ptr<StatBuffInfo> statBuffInfo) override;
    void RemoveStatBuff(const std::shared_ptr<StatBuffInfo>& statBuffInfo) override;
    std::shared_ptr<CharData::Stat> GetCharStat() override { return ProcessedCharStats(); }
    bool HasShielded() override;
    bool IsUnitKnockback() override { return curState_ == State::Knockback; }
    bool IsBoss() override { return isBoss; }
    float GetWeaponDamage() override;

    void OnReceivedDamage(DamageInfo& info) { FireReceivedDamage(info); }
    void OnAttackOpponent(DamageInfo& info) { FireAttackOpponent(info); }

    // ---- state and figures ----
    /// The block, built from the catalogue on first use; null when the name has none.
    const std::shared_ptr<CharData::Stat>& CharStats();
    /// The block with the buffs applied, rebuilt when the block is marked changed.
    std::shared_ptr<CharData::Stat> ProcessedCharStats();
    /// The processed move speed (1 without a stat block).
    float MVSPD();
    State CurState() const { return curState_; }
    /// Enters a state with its entry actions; the same state does nothing.
    void setCurState(State state);
    bool isRunning() const { return isRunning_; }
    /// Walking on or off; nothing when unchanged.
    void setIsRunning(bool run);
    /// The death test: a boss with a threshold is beaten at it, anyone else at 0 health.
    bool isDead();
    /// Knockback power: processed RKB for a ranged enemy, MKB for a melee one.
    float knockback();
    float AttackTimer() const { return attackTimer_; }
    /// Drives the ranged attack cycle: a timer run out fires the next shot.
    void setAttackTimer(float value);
    bool isAttacking() const { return isAttacking_; }
    /// Absolute horizontal distance to the knight (0 without one).
    float distToPlayer();

    // ---- actions ----
    /// The melee attack animation; the runner calls it when the knight comes near.
    void PlayAttackAnim();
    /// Starts a ranged shot lasting rangeAtkSpeed seconds (-1: the animation's own speed).
    void Attack_Ranged(bool force, float rangeAtkSpeed);
    /// Stores an animation forced in place of every state animation; empty plays idle again.
    void SetCustomAnim(const std::string& name);
    void ShowAnimSprite(bool show);
    /// "default" once on track 0, then customAnim or anim on track 1; anim's length.
    float PlayAnimWithDefault(const std::string& anim, bool loop);
    /// Asks for the defeat: a boss goes back to Idle to speak, anyone else enters Defeated.
    void SetState_Defeated();
    /// Drops the loot at the enemy's place; nothing for the no-loot mark -9999.
    void DropItems();
    /// Closes a boss's speech: the fight starts.
    void StartBossBattle(bool stillRunning);
    /// Closes a boss's later speech: it runs away, fights on or falls.
    void ContinueBossState(bool stillRunning);
    /// Logs the hidden name.
    void CallHiddenName() const;
    /// A dialogue flow aimed at this enemy: "runaway", "checkhp" (the action is the health
    /// threshold; empty or unreadable counts as 0, logged) or "animation"; others do nothing.
    void Flow(const Dialogue::Flow& flow);

    // ---- parts, found once ----
    RunnerController* runner();
    engine::SkeletonAnimation* skeleton();
    SliderController* hpSlider();
    EnemySpellController* enemySpell();
    AilmentController* ailment();
    BaseSkillStaff* SkillStaff();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    std::string_view typeName() const override { return "EnemyController"; }

    ENGINE_FIELDS(EnemyController,
                  ENGINE_FIELD(attackType) ENGINE_FIELD(meleeRange) ENGINE_FIELD(shootPos)
                      ENGINE_FIELD(rangedRange) ENGINE_FIELD(defaultProjectile) ENGINE_FIELD(shootCount)
                          ENGINE_FIELD(useRangedAnimAsInterval) ENGINE_FIELD(shootInterval)
                              ENGINE_FIELD(runAwayDist) ENGINE_FIELD(runAwaySpeed) ENGINE_FIELD(isBoss)
                                  ENGINE_FIELD(showHPBar) ENGINE_FIELD(iconSprite)
                                      ENGINE_FIELD(battleIconSprite) ENGINE_FIELD(hurtAnims)
                                          ENGINE_FIELD(defeatedAnim) ENGINE_FIELD(attackAnims)
                                              ENGINE_FIELD(walkMeleeAnim) ENGINE_FIELD(rangedAttackAnims)
                                                  ENGINE_FIELD(shieldSprite) ENGINE_FIELD(shieldUpChance)
                                                      ENGINE_FIELD(dropItemWhenKnockback)
                                                          ENGINE_FIELD(isAttackAnimWithUB)
                                                              ENGINE_FIELD(muteAttack))

  private:
    // EnemyController.cpp: set-up, lifecycle, blows, loot
    void SetUp();
    void PublishBossHp();
    void OnSkeletonEvent(engine::TrackEntry& entry, const engine::EventData& e);
    void OnRunnerStateChanged(RunnerController::State state);
    void OnPlayerRunnerStateChanged(RunnerController::State state);
    void RestoreParent();
    // EnemyControllerStates.cpp: entries, the per-frame step, walking, attacks
    void EnterState(State state);
    void RunStep();
    bool TrySkillCast();
    void OnFinishCastSkill(BaseSkillStaff& staff);
    void DefeatFlight();
    void BossSpeechCheck();
    void PlayLoop(const std::string& anim);
    RandAnimManager* AttackAnimManager();
    RandAnimManager* RangedAnimManager();
    engine::Routine ShotRoutine(float duration);
    engine::Routine MeleeAttackRoutine();
    engine::Routine DefeatRoutine();
    void SetShieldAlpha(float alpha);

    State curState_ = State::Run;
    bool isRunning_ = false;
    bool isAttacking_ = false;
    float attackTimer_ = 0.0f;
    bool shotStarted_ = false;
    bool flightStarted_ = false;
    std::shared_ptr<CharData::Stat> processed_;
    engine::RoutineHandle shotRoutine_;
    engine::RoutineHandle meleeRoutine_;
    engine::Tween resumeCall_;

    bool tryGetStats_ = false;
    bool tryGetSkeleton_ = false;
    bool tryGetSlider_ = false;
    bool tryGetSpell_ = false;
    bool tryGetStaff_ = false;
    engine::Ref<RunnerController> runner_;
    engine::Ref<engine::SkeletonAnimation> skeleton_;
    engine::Ref<SliderController> hpSlider_;
    engine::Ref<EnemySpellController> enemySpell_;
    engine::Ref<AilmentController> ailment_;
    engine::Ref<BaseSkillStaff> staff_;
    engine::Ref<RandAnimManager> attackAnimManager_;
    engine::Ref<RandAnimManager> rangedAnimManager_;
    engine::Ref<RunnerController> subscribedPlayerRunner_;
};
