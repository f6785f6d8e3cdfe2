/*
 * Fires projectiles in time with named events of the cast animation, in up to three phases: an
 * opening shot, a repeated shot and a closing shot. The animator's handlers only raise flags,
 * while the Activate coroutine checks them each frame, spawns the shots and clears the flags. A
 * phase with an empty event name is skipped. During the repeated phase an environment particle can
 * play, and a blow to the caster can stop the cast through the health listener.
 */
#include "game/skills/RapidFireSkillbook.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle/IUnitWithHealth.h"
#include "game/battle/ProjectileController.h"
#include "game/frame/Yielders.h"
#include "game/presentation/effects/BaseParticlesManipulator.h"
#include "game/presentation/effects/ParticlesFactory.h"
#include "game/skills/SkillbookShots.h"

ENGINE_FIELDS_DEFINE(RapidFireSkillbook,
                     ENGINE_FIELDS_BASE(ChannelSkillbook) ENGINE_FIELD(initProjectileInfo)
                         ENGINE_FIELD(projectileInfo) ENGINE_FIELD(endProjectileInfo)
                             ENGINE_FIELD(initAnimTriggerProjectileName)
                                 ENGINE_FIELD(animTriggerProjectileName)
                                     ENGINE_FIELD(endAnimTriggerProjectileName) ENGINE_FIELD(particleType))

ProjectileController* RapidFireSkillbook::SpawnProjectile(const std::shared_ptr<CastSkillInfo>& info,
                                                          const ProjectileInfo& settings) {
    if (!info) return nullptr;
    // Each shot gets its own copy, because the phases use different effect prefabs; writing to the
    // shared info would change the record for the whole cast.
    std::shared_ptr<CastSkillInfo> record = info->Clone();
    record->skillEffectPrefab = settings.skillEffectPrefab;
    return ShootSkillProjectile(settings.ToAttack(), info->caster.get(), record);
}

// Looks the unit up again for each cast and removes before adding, so repeated casts leave one
// subscription.
void RapidFireSkillbook::SubscribeHitInterrupt(engine::Transform* caster) {
    unitWithHealth = UnitRef<IUnitWithHealth>::Of(caster);
    if (IUnitWithHealth* h = unitWithHealth.get()) {
        h->OnReceivedDamageEventHandler.RemoveListener(
            this, &RapidFireSkillbook::OnReceivedDamageEventHandlerWhenCastingSkill);
        h->OnReceivedDamageEventHandler.AddListener(
            this, &RapidFireSkillbook::OnReceivedDamageEventHandlerWhenCastingSkill);
    }
}

void RapidFireSkillbook::UnsubscribeHitInterrupt() {
    if (IUnitWithHealth* h = unitWithHealth.get())
        h->OnReceivedDamageEventHandler.RemoveListener(
            this, &RapidFireSkillbook::OnReceivedDamageEventHandlerWhenCastingSkill);
}

void RapidFireSkillbook::OnReceivedDamageEventHandlerWhenCastingSkill(DamageInfo& dmg) {
    // Reflected damage never breaks a cast.
    if (dmg.isReturnDmg) return;
    // Unsubscribes first, so further blows do not stop the same cast again.
    UnsubscribeHitInterrupt();
    StopStaffCast(dmg.victim.get());
}

// The flag selects both how a missing particle is detected and which one is used. When true, a new
// one is spawned only if the registry is empty, and the first live entry is taken whatever its
// type. When false, both steps go by particleType.
void RapidFireSkillbook::ShowEnvironmentParticle(engine::Transform* caster, bool spawnWhenRegistryEmpty) {
    const bool missing = spawnWhenRegistryEmpty ? BaseParticlesManipulator::particles().empty()
                                                : !BaseParticlesManipulator::GetParticle(particleType);
    if (missing)
        if (ParticlesFactory* factory = ParticlesFactory::Instance())
            factory->Spawn(particleType, nullptr, {0.0f, 0.0f, 0.0f}, false);
    BaseParticlesManipulator* particle = nullptr;
    if (spawnWhenRegistryEmpty) {
        for (const auto& ref : BaseParticlesManipulator::particles())
            if ((particle = ref.get())) break;
    } else {
        particle = BaseParticlesManipulator::GetParticle(particleType);
    }
    // Stored before the null check, so a failed lookup also clears the reference to an earlier
    // particle.
    enviromentParticle = engine::Ref<BaseParticlesManipulator>(particle);
    if (!particle) return;
    // Without a caster the particle plays wherever it already stands.
    if (caster) particle->transform()->setPosition(caster->position());
    particle->Play();
}

void RapidFireSkillbook::HideEnvironmentParticle() {
    if (BaseParticlesManipulator* particle = enviromentParticle.get()) particle->Stop();
    enviromentParticle = {};
}

// Only records that an event came; Activate does the shooting. If two phases share a name, the
// first match wins: with the same name for the repeated and the opening shot, only
// projectileTriggered is set. Each flag holds one event, so two before the next check give one
// shot.
void RapidFireSkillbook::OnAnimTriggeredEventHandler(const SkillSystem::AnimTriggerInfo& trigger) {
    if (!trigger.hasSpineEvent) return;
    const std::string& name = trigger.spineEvent.name;
    if (name == animTriggerProjectileName)
        projectileTriggered = true;
    else if (name == initAnimTriggerProjectileName)
        initProjectileTriggered = true;
    else if (name == endAnimTriggerProjectileName)
        endProjectileTriggered = true;
}

engine::Routine RapidFireSkillbook::Activate(std::shared_ptr<CastSkillInfo> info) {
    // Checked before BeginCast, so a missing animator ends the call before a cast or cooldown
    // starts.
    SkillSystem::BaseAnimator* animator = castSkillAnimator.get();
    if (!animator) {
        engine::Log::Error("Error:CastSkillAnimator is null.");
        co_return;
    }
    if (!BeginCast(info)) co_return;
    if (delay > 0.0f) co_await Yielders::Get(delay);
    StartCoolDown();
    GenerateCastSkillInfo(info);
    unitWithHealth = UnitRef<IUnitWithHealth>::Of(info->caster.get());
    if (channelDuration > 0.0f) co_await DoChanneling(info);

    // Taken after the delay and channel, so the remaining time computed at the end covers only the
    // animation.
    const float noted = engine::Time::time();
    // Fetched again because the animator may have gone away during the waits above.
    animator = castSkillAnimator.get();
    if (!animator) co_return;
    // The handler belongs to BaseSkillbook, so it is registered with the base pointer; the removal
    // further down uses the same pair to match it.
    animator->OnSkillTriggeredEventHandler.RemoveListener(static_cast<BaseSkillbook*>(this),
                                                          &BaseSkillbook::OnSkillTriggeredEventHandler);
    animator->OnSkillTriggeredEventHandler.AddListener(static_cast<BaseSkillbook*>(this),
                                                       &BaseSkillbook::OnSkillTriggeredEventHandler);
    animator->OnAnimTriggeredEventHandler.RemoveListener(this,
                                                         &RapidFireSkillbook::OnAnimTriggeredEventHandler);
    animator->OnAnimTriggeredEventHandler.AddListener(this, &RapidFireSkillbook::OnAnimTriggeredEventHandler);
    SubscribeHitInterrupt(info->caster.get());

    // Cleared before Play, so flags left from an earlier cast cannot fire a shot in this one.
    initProjectileTriggered = projectileTriggered = endProjectileTriggered = animSkillTriggered = false;
    animator->Play();

    if (!initAnimTriggerProjectileName.empty()) {
        while (!initProjectileTriggered) co_await engine::NextFrame{};
        SpawnProjectile(info, initProjectileInfo);
        initProjectileTriggered = false;
    }
    if (!animTriggerProjectileName.empty()) {
        if (particleType != ParticleType::NONE) ShowEnvironmentParticle(info->caster.get(), true);
        // Repeats until the skill trigger arrives, with one shot for each projectile flag seen.
        while (!animSkillTriggered) {
            while (!projectileTriggered && !animSkillTriggered) co_await engine::NextFrame{};
            // Tested even if the skill trigger ended the wait, so a projectile event raised in the
            // same frame still gets its shot.
            if (projectileTriggered) {
                SpawnProjectile(info, projectileInfo);
                projectileTriggered = false;
            }
        }
        animSkillTriggered = false;
        if (SkillSystem::BaseAnimator* a = castSkillAnimator.get())
            a->OnSkillTriggeredEventHandler.RemoveListener(static_cast<BaseSkillbook*>(this),
                                                           &BaseSkillbook::OnSkillTriggeredEventHandler);
    }
    if (!endAnimTriggerProjectileName.empty()) {
        while (!endProjectileTriggered) co_await engine::NextFrame{};
        SpawnProjectile(info, endProjectileInfo);
        endProjectileTriggered = false;
    }
    if (SkillSystem::BaseAnimator* a = castSkillAnimator.get()) {
        a->OnAnimTriggeredEventHandler.RemoveListener(this, &RapidFireSkillbook::OnAnimTriggeredEventHandler);
        // With an animation of 2 s and 1.4 s gone, 0.6 s is left to wait; if 2.3 s have gone, the
        // result is clamped to 0 and there is no wait.
        const float rest = std::max(0.0f, a->GetAnimLength() - (engine::Time::time() - noted));
        if (rest > 0.0f) co_await Yielders::Get(rest);
    }
    if (particleType != ParticleType::NONE) HideEnvironmentParticle();
    UnsubscribeHitInterrupt();
}

// Stops the particle if a cast was cut short, since the hide step in Activate is reached only at
// the end of a full cast. The reference is kept, unlike in HideEnvironmentParticle.
void RapidFireSkillbook::ResetSkillbook() {
    BaseSkillbook::ResetSkillbook();
    if (BaseParticlesManipulator* particle = enviromentParticle.get()) particle->Stop();
}
