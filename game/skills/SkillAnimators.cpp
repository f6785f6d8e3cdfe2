/*
 * Plays cast animations and raises the skill trigger that listeners wait for. The skeleton version
 * chains up to three clips: Play starts the intro and delays PlayAnim by its length, and PlayAnim
 * then schedules either the end clip or the trigger. Skeleton events arrive separately through the
 * listener that Start adds and OnDestroy removes. The pending calls are kept in three tweens so
 * that ResetAnimator can cancel them.
 */
#include "game/skills/SkillAnimators.h"

#include "engine/tween/Tweens.h"
#include "game/presentation/effects/SkeletonWrapper.h"

namespace SkillSystem {

void ParticleSystemAnimator::Play() {
    if (engine::ParticleSystem* ps = particles.get()) {
        ps->setLoop(loop);
        ps->Play(true);
    }
    // Raised even when there is no particle system, so a cast waiting for the trigger still goes
    // on.
    OnSkillTriggered(MakeInfo());
}

void SkeletonAnimator::Start() {
    engine::SkeletonAnimation* anim = skeAnim.get();
    if (!anim || !anim->state()) return;
    anim->state()->Event.RemoveListener(this, &SkeletonAnimator::OnSkeletonEvent);
    anim->state()->Event.AddListener(this, &SkeletonAnimator::OnSkeletonEvent);
}

void SkeletonAnimator::OnDestroy() {
    engine::SkeletonAnimation* anim = skeAnim.get();
    if (anim && anim->state()) anim->state()->Event.RemoveListener(this, &SkeletonAnimator::OnSkeletonEvent);
}

void SkeletonAnimator::Play() {
    // Cancels what an earlier Play left pending, which would otherwise trigger during this one.
    ResetAnimator();
    if (initAnimName.empty()) {
        PlayAnim(loopAnim);
        return;
    }
    float initLength = SkeletonWrapper::PlayWithDefault(skeAnim.get(), initAnimName, false);
    bool loop = loopAnim;
    initDelayTween = engine::Tweens::DelayedCall(this, initLength, [this, loop] { PlayAnim(loop); });
}

void SkeletonAnimator::PlayAnim(bool loop) {
    SkeletonWrapper::PlayWithDefault(skeAnim.get(), animName, loop);
    AnimTriggerInfo info = MakeInfo();
    if (!endAnimName.empty()) {
        // animLength spans all three clips: with 5 s in total, a 0.5 s intro and a 1 s end, the
        // wait is 3.5 s and the end clip starts 4 s after Play.
        float wait = animLength - SkeletonWrapper::Duration(skeAnim.get(), endAnimName) -
                     SkeletonWrapper::Duration(skeAnim.get(), initAnimName);
        playEndAnimTween = engine::Tweens::DelayedCall(this, wait, [this, info] {
            if (!useAnimEventTrigger) OnSkillTriggered(info);
            SkeletonWrapper::PlayWithDefault(skeAnim.get(), endAnimName, false);
        });
        return;
    }
    if (useAnimEventTrigger) return;
    // A negative triggerTime, as by default, counts as 0.
    triggerTween = engine::Tweens::DelayedCall(this, triggerTime > 0.0f ? triggerTime : 0.0f,
                                               [this, info] { OnSkillTriggered(info); });
}

void SkeletonAnimator::OnSkeletonEvent(engine::TrackEntry&, const engine::EventData& e) {
    AnimTriggerInfo info = MakeInfo();
    info.hasSpineEvent = true;
    info.spineEvent = e;
    // The "skill_start" event never raises the skill trigger, yet it still reaches the listeners
    // of OnAnimTriggered like any other event.
    if (useAnimEventTrigger && e.name != "skill_start") OnSkillTriggered(info);
    OnAnimTriggered(info);
}

float SkeletonAnimator::GetAnimLength() {
    // A loop has no length of its own, so the configured one stands for it.
    if (loopAnim) return animLength;
    return SkeletonWrapper::Duration(skeAnim.get(), animName);
}

void SkeletonAnimator::ResetAnimator() {
    initDelayTween.Kill();
    triggerTween.Kill();
    playEndAnimTween.Kill();
    initDelayTween = {};
    triggerTween = {};
    playEndAnimTween = {};
}

void SkeletonAnimator::EndAnimNameCallBack() {
    if (!endAnimName.empty()) useAnimEventTrigger = false;
}

}  // namespace SkillSystem
