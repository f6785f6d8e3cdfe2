#pragma once
// An enemy unit on a route. Every enemy keeps itself in one static list while it exists, so the
// battle can stop all of them at once. Enemies are pooled: each switches itself off when made,
// switching it on is the spawn, switching it off returns it to the pool. So far it carries what
// the stage script and the lane runner drive: the spawn by object name, the state with its runner
// hand-offs, health, melee range and the back-away speed.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/frame/CachedObject.h"
#include "game/playerdata/CharData.h"

class RunnerController;

class EnemyController : public CachedObject {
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

    static constexpr float SPAWN_INTERVAL = 0.5f;

    /// Within this distance the runner reports the knight as near; 0 or less: never near.
    float meleeRange = 0.0f;
    /// Speed factor while backing away.
    float backAwayMulti = 0.0f;
    /// The processed stat block; none until the enemy is set up.
    std::shared_ptr<CharData::Stat> charStats;
    bool bookedToSpawn = false;

    /// Every enemy in the scene, in creation order; none before the first enemy is made.
    static std::vector<engine::Ref<EnemyController>>* enemies();
    /// Disables every enemy of the list; nothing when there is no list.
    static void DisableAll();
    /// Only in BATTLE: the first free enemy of that object name, spawned now (order 0 or less)
    /// or order x 0.5 s later; none when none is free.
    static EnemyController* Spawn(std::string_view type, int order);

    /// Health, or -1 while the enemy is not set up.
    float GetHp() const { return charStats ? charStats->HP() : -1.0f; }
    /// Knockback power: processed RKB for a ranged enemy, MKB for a melee one (0 without a block).
    float knockback() const;
    /// The processed move speed (1 without a stat block).
    float MVSPD() const { return charStats ? charStats->MVSPD() : 1.0f; }
    State CurState() const { return curState_; }
    /// Run switches the runner on, Knockback puts it into its knockback, Idle switches it off.
    void setCurState(State state);
    /// The melee attack's start as the runner sees it: its sound.
    void PlayAttackAnim();
    /// The lane runner on the same object, added when missing.
    RunnerController* runner();
    /// Enters the lane at the battle's spawn point.
    void SpawnThis();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    std::string_view typeName() const override { return "EnemyController"; }

    ENGINE_FIELDS(EnemyController, ENGINE_FIELD(meleeRange))

  private:
    State curState_ = State::Run;
    engine::Ref<RunnerController> runner_;
};
