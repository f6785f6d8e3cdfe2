/*
 * Plays three animations in turn on the caster's skeleton and lets the events inside them shoot
 * the projectiles. The coroutine handles timing, subscriptions and the environment particle, while
 * OnSkeletonEvent picks the projectile by event name. The listener must be attached before the
 * first animation starts and stays until the end animation has played out.
 */
#include "game/skills/BlowWindSkillbook.h"

#include "game/frame/Yielders.h"
#include "game/presentation/effects/SkeletonWrapper.h"

engine::Routine BlowWindSkillbook::Activate(std::shared_ptr<CastSkillInfo> info) {
    if (!BeginCast(info)) co_return;
    if (delay > 0.0f) co_await Yielders::Get(delay);
    StartCoolDown();
    GenerateCastSkillInfo(info);

    engine::AnimationState* state = animator ? animator->state() : nullptr;
    if (state) {
        // Removing first keeps a single subscription if an earlier cast left one behind; otherwise
        // one event would shoot twice.
        state->Event.RemoveListener(this, &BlowWindSkillbook::OnSkeletonEvent);
        state->Event.AddListener(this, &BlowWindSkillbook::OnSkeletonEvent);
    }
    SubscribeHitInterrupt(info->caster.get());

    const float initLength =
        SkeletonWrapper::PlayWithDefault(animator.get(), initProjectileInfo.animationName, false);
    if (initLength > 0.0f) co_await Yielders::Get(initLength);
    if (particleType != ParticleType::NONE) ShowEnvironmentParticle(info->caster.get(), false);
    SkeletonWrapper::PlayWithDefault(animator.get(), projectileInfo.animationName, true);
    // The loop's own length is not used: loopAnimLength, 6 seconds by default, decides when the
    // end animation replaces it.
    if (loopAnimLength > 0.0f) co_await Yielders::Get(loopAnimLength);
    const float endLength =
        SkeletonWrapper::PlayWithDefault(animator.get(), endProjectileInfo.animationName, false);
    if (endLength > 0.0f) co_await Yielders::Get(endLength);

    if (particleType != ParticleType::NONE) HideEnvironmentParticle();
    // Looked up again because the animator may have gone during the waits.
    if (engine::AnimationState* s = animator ? animator->state() : nullptr)
        s->Event.RemoveListener(this, &BlowWindSkillbook::OnSkeletonEvent);
    UnsubscribeHitInterrupt();
    SkeletonWrapper::PlayWithDefault(animator.get(), "idle", false);
    co_await Yielders::Get(1.0f);
}

void BlowWindSkillbook::OnSkeletonEvent(engine::TrackEntry&, const engine::EventData& e) {
    if (e.name == "charge")
        SpawnProjectile(castSkillInfo, initProjectileInfo);
    else if (e.name == "loop")
        SpawnProjectile(castSkillInfo, projectileInfo);
    else if (e.name == "end")
        SpawnProjectile(castSkillInfo, endProjectileInfo);
}
