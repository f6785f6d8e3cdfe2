/*
 * Pushes a target enemy along x each frame while its walk animation plays. Apply starts the run
 * through StartRun, Update calls the virtual Step while stepping_ is set, and Revert stops it and
 * clears the custom animation name. The first class times its run in Activate; the second replaces
 * Step to gain speed and ends the whole effect at a set lead over the knight. Both share the
 * target, the flag and the optional damage listener.
 */
#include "game/skills/RunBackwardBasedDuration.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/battle/EnemyController.h"
#include "game/battle/IUnitWithHealth.h"
#include "game/battle/PlayerController.h"
#include "game/frame/Yielders.h"
#include "game/skills/BaseSkillEffect.h"

namespace {
void SetEnemyAnim(engine::Transform* t, const std::string& name) {
    if (t)
        if (auto* enemy = t->gameObject()->GetComponent<EnemyController>()) enemy->SetCustomAnim(name);
}
}  // namespace

engine::Routine RunBackwardBasedDuration::Activate(std::shared_ptr<CastSkillInfo> cast) {
    Apply(cast);
    if (duration > 0.0f) co_await Yielders::Get(duration);
    Revert();
}

void RunBackwardBasedDuration::StartRun(const std::shared_ptr<CastSkillInfo>& cast) {
    info = cast;
    target = cast ? cast->target : engine::Ref<engine::Transform>{};
    SetEnemyAnim(target.get(), WALK_STR);
    stepping_ = true;
    // Without interruptAble no listener is added and targetWithHealth is left as it was, so blows
    // do not end the run.
    if (!interruptAble) return;
    targetWithHealth = UnitRef<IUnitWithHealth>::Of(target.get());
    if (IUnitWithHealth* h = targetWithHealth.get()) {
        // Removing before adding keeps a single subscription when the same target is applied to
        // twice without a revert.
        h->OnReceivedDamageEventHandler.RemoveListener(
            this, &RunBackwardBasedDuration::TargetWithHealth_OnReceivedDamageEventHandler);
        h->OnReceivedDamageEventHandler.AddListener(
            this, &RunBackwardBasedDuration::TargetWithHealth_OnReceivedDamageEventHandler);
    }
}

void RunBackwardBasedDuration::Apply(std::shared_ptr<CastSkillInfo> cast) {
    speedCurveTween.Kill();
    speedCurve = 0.0f;
    // The tween's callback holds a checked reference, since it may fire after the fragment is
    // gone.
    engine::Ref<RunBackwardBasedDuration> self(this);
    speedCurveTween = engine::Tweens::Value(this, 0.0f, 1.0f, duration, [self](float v) {
        if (self) self->speedCurve = v;
    });
    speedCurveTween.SetEase(easeType);
    StartRun(cast);
}

float RunBackwardBasedDuration::LaneSpeed() {
    BattleController* battle = CachedObject::BATTLE();
    return battle ? battle->moveSpeed : 0.0f;
}

void RunBackwardBasedDuration::Update() {
    if (stepping_ && target) Step();
}

void RunBackwardBasedDuration::Step() {
    engine::Transform* t = target.get();
    // With a lane speed of 200, moveAwaySpeed 150 and a frame of 0.02 s the target moves 7 units.
    // Without a battle the lane speed counts as 0.
    t->Translate({(LaneSpeed() + moveAwaySpeed) * engine::Time::deltaTime(), 0.0f, 0.0f});
}

void RunBackwardBasedDuration::TargetWithHealth_OnReceivedDamageEventHandler(DamageInfo& blow) {
    if (!blow.isReturnDmg) DestroySkillEffect();
}

void RunBackwardBasedDuration::DestroySkillEffect() {
    // The effect may sit on this object or on a parent, and the nearest one is ended.
    BaseSkillEffect* effect = gameObject()->GetComponent<BaseSkillEffect>();
    if (!effect) effect = gameObject()->GetComponentInParent<BaseSkillEffect>();
    if (effect) effect->DestroySkillEffect();
}

// Also reached from OnDestroyCleanup, so it can run after an earlier revert. Emptying
// targetWithHealth and target makes that second pass skip the listener and the animation, though
// OnSkillDone is called each time.
void RunBackwardBasedDuration::Revert() {
    if (IUnitWithHealth* h = targetWithHealth.get())
        h->OnReceivedDamageEventHandler.RemoveListener(
            this, &RunBackwardBasedDuration::TargetWithHealth_OnReceivedDamageEventHandler);
    targetWithHealth = {};
    stepping_ = false;
    speedCurveTween.Kill();
    if (target) {
        SetEnemyAnim(target.get(), "");
        target = {};
    }
    OnSkillDone();
}

void RunBackwardBasedDuration::OnDestroyCleanup() {
    Revert();
    SkillFragment::OnDestroyCleanup();
}

// ---- RunBackwardBasedDistance ----

PlayerController* RunBackwardBasedDistance::Player() {
    if (!player_) player_ = engine::Ref<PlayerController>(CachedObject::PLAYER());
    return player_.get();
}

void RunBackwardBasedDistance::Apply(std::shared_ptr<CastSkillInfo> cast) {
    currentTimer = 0.0f;
    // Marks the speed as not yet set, so the next Step starts again from moveAwaySpeed.
    finalMoveAwaySpeed = -1.0f;
    StartRun(cast);
}

void RunBackwardBasedDistance::Step() {
    const float dt = engine::Time::deltaTime();
    if (finalMoveAwaySpeed == -1.0f) {
        finalMoveAwaySpeed = moveAwaySpeed;
    } else {
        currentTimer += dt;
        // With the defaults the speed goes from 150 to 160 on the first frame past 1.5 s.
        // Restarting from 0 drops the overshoot, and a long frame still adds one step only.
        if (currentTimer > incrementInterval) {
            currentTimer = 0.0f;
            finalMoveAwaySpeed += incrementSpeed;
        }
    }
    engine::Transform* t = target.get();
    t->Translate({(LaneSpeed() + finalMoveAwaySpeed) * dt, 0.0f, 0.0f});
    PlayerController* knight = Player();
    // The difference is signed: a target behind the knight gives a negative lead and keeps
    // running. This comes last because ending the effect can lead to Revert, which clears the
    // target.
    if (knight && t->position().x - knight->transform()->position().x >= preferableDist) DestroySkillEffect();
}
