/*
 * Runs the whole drill as one routine that starts the effect beside it and then waits out the
 * animations in turn. From the start animation to the end of the loop it listens to the knight's
 * damage event, and the first blow drops that listener. subscribedKnight_ remembers which knight
 * holds it, so that it can be detached later.
 */
#include "game/skills/DrillSkillbook.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/battle/PlayerController.h"
#include "game/frame/Yielders.h"
#include "game/presentation/effects/BaseParticlesManipulator.h"
#include "game/presentation/effects/ParticlesFactory.h"
#include "game/presentation/effects/SkeletonWrapper.h"
#include "game/skills/BaseSkillEffect.h"
#include "game/skills/SkillHelpers.h"

engine::Routine DrillSkillbook::Activate(std::shared_ptr<CastSkillInfo> info) {
    if (!BeginCast(info)) co_return;
    if (delay > 0.0f) co_await Yielders::Get(delay);
    GenerateCastSkillInfo(info);
    const float initLength = SkeletonWrapper::PlayWithDefault(skeAnim.get(), initAnimName, false);

    // The member remembers one knight only, so an earlier listener must go before the reference is
    // overwritten.
    UnsubscribeKnight();
    if (PlayerController* knight = PlayerController::Instance()) {
        knight->OnReceivedDamageEventHandler.AddListener(this, &DrillSkillbook::OnKnightReceivedDamage);
        subscribedKnight_ = engine::Ref<PlayerController>(knight);
    }

    engine::Transform* target = info->target.get();
    engine::Transform* container = ScHelper::GetSpellEffectsTransform(target);
    // Older effects of this skill go first; the effect spawned next would otherwise be cleared
    // too.
    ScHelper::ClearSimiliarSkillEffects(target, container, skillId);
    if (target)
        if (BaseSkillEffect* effect = SpawnAndAttachToTarget(target, SkillEffectPrefab(), container))
            StartRoutine(effect->Activate(info));

    if (initLength > 0.0f) co_await Yielders::Get(initLength);
    SkeletonWrapper::PlayWithDefault(skeAnim.get(), loopAnimName, true);
    if (loopAnimLenght > 0.0f) co_await Yielders::Get(loopAnimLenght);

    if (BaseParticlesManipulator* particle = BaseParticlesManipulator::GetParticle(particleType))
        particle->Stop();
    UnsubscribeKnight();
    const float endLength = SkeletonWrapper::PlayWithDefault(skeAnim.get(), endAnimName, false);
    // With start, loop and end of 0.5, 2 and 0.5 seconds and a cooldown of 5, the book is ready 8
    // seconds after the start animation begins.
    if (endLength > 0.0f) co_await Yielders::Get(endLength);
    // Not kept in coolDownTween: a reset does not cut this cooldown short.
    engine::Tweens::DelayedCall(this, coolDown, [this] { isCoolDowning = false; });
}

void DrillSkillbook::OnKnightReceivedDamage(DamageInfo& dmg) {
    // Detaching comes before the checks, so the first blow uses up the listener even when it shows
    // no particle.
    UnsubscribeKnight();
    if (BaseParticlesManipulator::GetParticle(particleType)) return;
    engine::Transform* attacker = dmg.attacker.get();
    ParticlesFactory* factory = ParticlesFactory::Instance();
    if (!attacker || !factory) return;
    if (engine::Transform* particle =
            factory->Spawn(ParticleType::DRILL_PARTICLE, attacker, {0.0f, 0.0f, 0.0f}, false))
        if (auto* ps = particle->gameObject()->GetComponent<engine::ParticleSystem>()) ps->Play(true);
}

void DrillSkillbook::UnsubscribeKnight() {
    if (PlayerController* knight = subscribedKnight_.get())
        knight->OnReceivedDamageEventHandler.RemoveListener(this, &DrillSkillbook::OnKnightReceivedDamage);
    // Emptying the reference makes a repeated call do nothing.
    subscribedKnight_ = {};
}

void DrillSkillbook::ResetSkillbook() {
    BaseSkillbook::ResetSkillbook();
    // A reset may come in mid-drill, before Activate reaches its own detaching.
    UnsubscribeKnight();
}
