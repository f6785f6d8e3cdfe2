/*
 * Ends a skill effect as soon as its target is hurt. Apply hooks the target's received-damage
 * event, the handler destroys the effect named in the cast record, and Revert unhooks and reports
 * done. The handler, Revert and OnDestroyCleanup all go through Unsubscribe, so no listener is
 * left pointing at a finished fragment.
 */
#include "game/skills/InterruptAble.h"

#include "game/battle/IUnitWithHealth.h"
#include "game/frame/Yielders.h"
#include "game/skills/BaseSkillEffect.h"

engine::Routine InterruptAble::Activate(std::shared_ptr<CastSkillInfo> cast) {
    Apply(cast);
    if (duration > 0.0f) co_await Yielders::Get(duration);
    Revert();
}

void InterruptAble::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    target = cast ? cast->target : engine::Ref<engine::Transform>{};
    targetWithHealth = UnitRef<IUnitWithHealth>::Of(target.get());
    if (IUnitWithHealth* h = targetWithHealth.get()) {
        // Removing first keeps a repeated Apply on the same unit at one listener.
        h->OnReceivedDamageEventHandler.RemoveListener(
            this, &InterruptAble::TargetWithHealth_OnReceivedDamageEventHandler);
        h->OnReceivedDamageEventHandler.AddListener(
            this, &InterruptAble::TargetWithHealth_OnReceivedDamageEventHandler);
    }
}

void InterruptAble::Unsubscribe() {
    if (IUnitWithHealth* h = targetWithHealth.get())
        h->OnReceivedDamageEventHandler.RemoveListener(
            this, &InterruptAble::TargetWithHealth_OnReceivedDamageEventHandler);
}

void InterruptAble::TargetWithHealth_OnReceivedDamageEventHandler(DamageInfo&) {
    // Unhooked before the effect is destroyed, so a further blow cannot ask for the destruction
    // again.
    Unsubscribe();
    if (BaseSkillEffect* effect = info ? info->skillEffect.get() : nullptr) effect->DestroySkillEffect();
}

void InterruptAble::Revert() {
    Unsubscribe();
    OnSkillDone();
}

void InterruptAble::OnDestroyCleanup() {
    SkillFragment::OnDestroyCleanup();
    Revert();
}
