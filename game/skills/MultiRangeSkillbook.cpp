/*
 * Fires a volley paced by the cast animation. Activate passes the delay, cooldown and channeling,
 * then hooks the animator and plays it; the handler only raises animSkillTriggered, and the loop
 * in Activate does the shooting when it sees the flag. The handler unhooks itself after the last
 * trigger, and ResetSkillbook does so for a cast cut short.
 */
#include "game/skills/MultiRangeSkillbook.h"

#include "engine/core/Time.h"
#include "game/frame/Yielders.h"
#include "game/skills/SkillbookShots.h"

engine::Routine MultiRangeSkillbook::Activate(std::shared_ptr<CastSkillInfo> info) {
    if (!BeginCast(info)) co_return;
    if (delay > 0.0f) co_await Yielders::Get(delay);
    StartCoolDown();
    GenerateCastSkillInfo(info);
    if (channelDuration > 0.0f) co_await DoChanneling(info);
    float noted = engine::Time::time();
    if (SkillSystem::BaseAnimator* animator = castSkillAnimator.get()) {
        Unsubscribe(animator);
        animator->OnSkillTriggeredEventHandler.AddListener(static_cast<BaseSkillbook*>(this),
                                                           &BaseSkillbook::OnSkillTriggeredEventHandler);
        animSkillTriggered = false;
        // Taken again after channeling, so the time passed to WaitAnimRest counts from Play.
        noted = engine::Time::time();
        animator->Play();
    }
    for (const ProjectileInfo& entry : projectileInfos) {
        while (!animSkillTriggered) co_await engine::NextFrame{};
        // Lowered before the shot, so the next entry waits for a trigger of its own.
        animSkillTriggered = false;
        ShootSkillProjectile(entry.ToAttack(), info->caster.get(), info);
    }
    if (castSkillAnimator) co_await WaitAnimRest(engine::Time::time() - noted);
}

void MultiRangeSkillbook::OnSkillTriggeredEventHandler(const SkillSystem::AnimTriggerInfo& trigger) {
    ++currentTriggerCount;
    animSkillTriggered = true;
    // With three entries the third trigger unhooks and zeroes the count for the next cast.
    if (currentTriggerCount >= static_cast<int>(projectileInfos.size())) {
        Unsubscribe(trigger.animator.get());
        currentTriggerCount = 0;
    }
}

void MultiRangeSkillbook::Unsubscribe(SkillSystem::BaseAnimator* animator) {
    if (!animator) return;
    // The key the base cast uses too, so the two never double up.
    animator->OnSkillTriggeredEventHandler.RemoveListener(static_cast<BaseSkillbook*>(this),
                                                          &BaseSkillbook::OnSkillTriggeredEventHandler);
}

void MultiRangeSkillbook::ResetSkillbook() {
    BaseSkillbook::ResetSkillbook();
    Unsubscribe(castSkillAnimator.get());
    currentTriggerCount = 0;
}
