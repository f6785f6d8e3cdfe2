#pragma once
// Lane movement of every fighting unit: the knight runs right, enemies run left (or back away to
// the right), and a knocked-back unit slides against its running direction for a time that grows
// with the blow. The knight's runner also detects contact with the enemy runners and starts the
// attack animations as they close in. Enemy runners keep themselves in one static registry while
// enabled; destroying any runner drops it.
//
// Time: the contact lock-out is a delayed call on real time (it runs on through the settings
// pause); the move and knockback values are ordinary tweens and stop at time scale 0.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "game/battle/KnockbackInfo.h"
#include "game/frame/CachedObject.h"

class EnemyController;

class RunnerController : public CachedObject {
  public:
    enum class State : std::int32_t { None = 0, Run = 1, Knockback = 2 };

    static constexpr float KB_DEFAULT_TIMER = 5.0f;
    static constexpr int ongoingKBMax = 5;
    static constexpr float farDist = 250.0f;
    static constexpr float nearDist = 150.0f;
    static constexpr float collideDuration = 0.1f;
    static constexpr float kLaneY = -210.0f;
    /// An enemy this close ahead (or behind) is in contact.
    static constexpr float kContactDistance = 100.0f;

    /// Raised after every state change with the new state.
    engine::Event<State> onStateChanged;
    /// Raised at the start of every melee contact for both runners.
    engine::Event<> onKnockback;
    bool useCanKnockback = true;
    float moveMulti = 1.0f;
    float knockbackMulti = 1.0f;
    float knockbackMulti2 = 0.0f;
    float ongoingKBTimer = 0.0f;
    float mtpTimer = 0.2f;
    float modTimer = 0.6f;
    float mtpKnockback = 1.0f;
    bool eHasAttacked = false;

    /// The active enemy runners; none before the first enemy runner is made.
    static std::vector<engine::Ref<RunnerController>>* eRunners();
    /// The knight's runner.
    static RunnerController* pRunner();
    /// The enemy runner with the smallest x; on equal x the earlier registered.
    static RunnerController* eFrontRunner();
    static float PlayerMoveSpeed();
    static float PlayerKnockbackSpeed();

    State curState() const { return curState_; }
    /// Only on a change: kills the move and knockback tweens, enters the state, raises onStateChanged.
    void setCurState(State state);
    bool CanRun() const { return canRun_; }
    void setCanRun(bool run) { canRun_ = run; }
    bool CanKnockback() const { return canKnockback_; }
    void setCanKnockback(bool value);
    int ongoingKB() const { return ongoingKB_; }
    /// Clamped to 0..5; above 0 restarts the one-second window.
    void setOngoingKB(int value);
    /// Seconds left of the current knockback.
    float timer() const { return timer_; }
    bool Collided() const { return collided_; }
    /// True starts the 0.1 s lock-out on real time, after which it clears again.
    void setCollided(bool value);

    bool isPlayer() const;
    /// The enemy among this runner's object and children, looked up once; none for the knight.
    EnemyController* enemyComp();
    float MoveSpeed();
    float KnockbackSpeed();
    bool TargetIsNear(engine::Vector3 target, float distance) const;
    bool PlayerIsNear();
    bool playerIsTooNear();
    bool SkipCollision() const;

    /// Starts or extends a knockback of this runner.
    void Knockback(float amount, bool isRanged, bool isPlayer);
    /// Decides and applies the knight's knockback.
    static void KnockbackPlayer(const KnockbackInfo& info);
    /// The knight's knockback amount for a blow.
    static float GetKnockback(const KnockbackInfo& info);
    static void KnockbackEnemyUnit(EnemyController* enemyUnit, float amount, bool isRanged);
    void Clear() { setCurState(State::None); }
    void SendKnockbackEvent() { onKnockback.Invoke(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    std::string_view typeName() const override { return "RunnerController"; }

    ENGINE_FIELDS(RunnerController, ENGINE_FIELD(useCanKnockback) ENGINE_FIELD(mtpTimer)
                                        ENGINE_FIELD(modTimer) ENGINE_FIELD(mtpKnockback))

  private:
    void RunStep();
    void ApproachStep();
    void KnockbackStep();
    void ContactCheck();
    void StartKnockbackTween();

    State curState_ = State::None;
    float timer_ = 0.0f;
    bool canRun_ = false;
    bool canKnockback_ = false;
    int ongoingKB_ = 0;
    bool collided_ = false;
    bool tryGetEnemy_ = false;
    engine::Ref<EnemyController> enemy_;
    engine::Tween moveTween_;
    engine::Tween knockbackTween_;
    engine::Tween collideCall_;
};
