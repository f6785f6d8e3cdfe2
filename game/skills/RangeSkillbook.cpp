/*
 * Runs a single-shot cast as one coroutine: begin, delay, cooldown, optional channel, wait for the
 * animation's trigger, shoot, then wait out the animation. Two listeners work beside it: one on
 * the caster's health that stops the cast, and one on the projectile that handles deflection.
 */
#include "game/skills/RangeSkillbook.h"

#include "game/battle/IUnitWithHealth.h"
#include "game/battle/ProjectileController.h"
#include "game/frame/Yielders.h"
#include "game/skills/SkillbookShots.h"

// The deflect flag is written into the cast before the base class processes it, so the record
// passed on already carries it. The info must not be null.
std::shared_ptr<CastSkillInfo> RangeSkillbook::GenerateCastSkillInfo(std::shared_ptr<CastSkillInfo> info) {
    info->shieldDeflectAble = shieldDeflectAble;
    return BaseSkillbook::GenerateCastSkillInfo(std::move(info));
}

engine::Routine RangeSkillbook::Activate(std::shared_ptr<CastSkillInfo> info) {
    if (!BeginCast(info)) co_return;
    if (delay > 0.0f) co_await Yielders::Get(delay);
    // The cooldown starts after the delay but before the channel, so channel time counts towards
    // it.
    StartCoolDown();
    GenerateCastSkillInfo(info);
    if (channelDuration > 0.0f) co_await DoChanneling(info);
    // Only the first cast without a channel subscribes; later ones find the unit held.
    if (!unitWithHealth) {
        unitWithHealth = UnitRef<IUnitWithHealth>::Of(info->caster.get());
        if (IUnitWithHealth* h = unitWithHealth.get()) {
            h->OnReceivedDamageEventHandler.RemoveListener(this,
                                                           &RangeSkillbook::OnReceivedDamageWhenCasting);
            h->OnReceivedDamageEventHandler.AddListener(this, &RangeSkillbook::OnReceivedDamageWhenCasting);
        }
    }
    auto elapsed = std::make_shared<float>(0.0f);
    // Starts as true; if it is false after the wait, the cast ends without a shot.
    auto triggered = std::make_shared<bool>(true);
    co_await WaitForCastTrigger(elapsed, triggered);
    if (!*triggered) co_return;
    if (ProjectileController* shot =
            ShootSkillProjectile(Projectile::Attack(projectileType, 0.0f, 0.0f), info->caster.get(), info);
        shot && shieldDeflectAble) {
        // Only deflectable shots are listened to, and removing first keeps a single subscription
        // on the projectile.
        shot->OnHitUnit.RemoveListener(this, &RangeSkillbook::OnDeflect);
        shot->OnHitUnit.AddListener(this, &RangeSkillbook::OnDeflect);
    }
    // The damage listener is removed only after this wait, so a blow after the shot can still stop
    // the cast.
    co_await WaitAnimRest(*elapsed);
    if (IUnitWithHealth* h = unitWithHealth.get())
        h->OnReceivedDamageEventHandler.RemoveListener(this, &RangeSkillbook::OnReceivedDamageWhenCasting);
}

void RangeSkillbook::OnReceivedDamageWhenCasting(DamageInfo& dmg) {
    if (dmg.isReturnDmg) return;
    // Unsubscribes before stopping, so one cast is not stopped again by the next blow.
    if (IUnitWithHealth* h = unitWithHealth.get())
        h->OnReceivedDamageEventHandler.RemoveListener(this, &RangeSkillbook::OnReceivedDamageWhenCasting);
    StopStaffCast(dmg.victim.get());
}

void RangeSkillbook::OnDeflect(ProjectileController& projectile, engine::Transform* unitHit) {
    // The first unit hit uses up the listener, so a later hit by the same projectile does not
    // start another deflection.
    projectile.OnHitUnit.RemoveListener(this, &RangeSkillbook::OnDeflect);
    DeflectProjectile(projectile, unitHit, castSkillInfo, false);
}
