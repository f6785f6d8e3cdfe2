/*
 * Casts a volley of bombs as one coroutine that hands control back and forth with the skeleton's
 * events. Activate subscribes the listeners, starts an entry's animation and suspends until
 * OnSkeletonEvent raises animationTriggered, then shoots and pauses. Unsubscribe undoes both
 * subscriptions; it runs before they are made, after the last entry and when a blow stops the
 * cast. Deflection runs apart from this loop, on the bomb's own hit event.
 */
#include "game/skills/RareRarovShotBombSkillbook.h"

#include "engine/core/Time.h"
#include "game/battle/IUnitWithHealth.h"
#include "game/battle/ProjectileController.h"
#include "game/frame/Yielders.h"
#include "game/presentation/effects/SkeletonWrapper.h"
#include "game/skills/SkillbookShots.h"

engine::Routine RareRarovShotBombSkillbook::Activate(std::shared_ptr<CastSkillInfo> info) {
    caster_ = info ? info->caster : engine::Ref<engine::Transform>{};
    if (!BeginCast(info)) co_return;
    if (delay > 0.0f) co_await Yielders::Get(delay);
    StartCoolDown();
    GenerateCastSkillInfo(info);
    if (channelDuration > 0.0f) co_await DoChanneling(info);

    if (!unitWithHealth) unitWithHealth = UnitRef<IUnitWithHealth>::Of(info->caster.get());
    Unsubscribe();
    if (IUnitWithHealth* h = unitWithHealth.get())
        h->OnReceivedDamageEventHandler.AddListener(this, &RareRarovShotBombSkillbook::OnSkillTerminated);
    if (engine::AnimationState* state = animator ? animator->state() : nullptr)
        state->Event.AddListener(this, &RareRarovShotBombSkillbook::OnSkeletonEvent);

    // A copy, because the loop suspends inside each entry and a change to projectileInfos
    // meanwhile would invalidate the iteration.
    const std::vector<ProjectileInfo> entries = projectileInfos;
    for (const ProjectileInfo& entry : entries) {
        const float noted = engine::Time::time();
        SkeletonWrapper::PlayWithDefault(animator.get(), entry.animationName, false);
        // Cleared for each entry, or the event that released the previous bomb would release this
        // one at once.
        animationTriggered = false;
        while (!animationTriggered) co_await engine::NextFrame{};
        // The shared record is overwritten for each entry, so every bomb flies with its own clone.
        info->skillEffectPrefab = entry.skillEffectPrefab;
        std::shared_ptr<CastSkillInfo> record = info->Clone();
        if (entry.shieldDeflectAble) record->shieldDeflectAble = true;
        ProjectileController* bomb = ShootSkillProjectile(entry.ToAttack(), info->caster.get(), record);
        if (bomb && entry.shieldDeflectAble) {
            bomb->OnHitUnit.RemoveListener(this, &RareRarovShotBombSkillbook::OnDeflect);
            bomb->OnHitUnit.AddListener(this, &RareRarovShotBombSkillbook::OnDeflect);
        }
        const float took = engine::Time::time() - noted;
        // An event that came 0.4 s after the start adds a further 0.4 s, so the next entry starts
        // at about 0.8 s.
        if (took > 0.0f) co_await Yielders::Get(took);
    }
    Unsubscribe();
}

void RareRarovShotBombSkillbook::Unsubscribe() {
    if (IUnitWithHealth* h = unitWithHealth.get())
        h->OnReceivedDamageEventHandler.RemoveListener(this, &RareRarovShotBombSkillbook::OnSkillTerminated);
    if (engine::AnimationState* state = animator ? animator->state() : nullptr)
        state->Event.RemoveListener(this, &RareRarovShotBombSkillbook::OnSkeletonEvent);
}

void RareRarovShotBombSkillbook::OnSkeletonEvent(engine::TrackEntry&, const engine::EventData&) {
    animationTriggered = true;
}

void RareRarovShotBombSkillbook::OnSkillTerminated(DamageInfo& dmg) {
    if (dmg.isReturnDmg) return;
    Unsubscribe();
    StopStaffCast(dmg.victim.get());
}

void RareRarovShotBombSkillbook::OnDeflect(ProjectileController& projectile, engine::Transform* unitHit) {
    // Taken off first, so one shot is turned back at most once.
    projectile.OnHitUnit.RemoveListener(this, &RareRarovShotBombSkillbook::OnDeflect);
    DeflectProjectile(projectile, unitHit, castSkillInfo, true);
}
