/*
 * Turns skeleton animation callbacks into sounds. Two components subscribe to their figure's
 * animation state at start and unsubscribe when destroyed. Each callback scans the configured
 * entries, and every match plays, at once or through a delayed call. Both hand a copy of the entry
 * to PlayAnimAudio, which picks the output.
 */
#include "game/presentation/effects/SkeletonAnimTriggeredAudio.h"

#include "engine/audio/AudioManager.h"
#include "engine/tween/Tweens.h"
#include "game/frame/CachedObject.h"
#include "game/frame/MainController.h"

const std::string& AnimTriggeredAudioInfo::TriggerAudio() {
    // Erases until no prefix is found, so "SFX_SFX_Hit" becomes "Hit". The flag skips the search
    // on later calls, so an id assigned after the first one would keep its prefix.
    if (!isProccessed) {
        const std::string prefix = SFX_STR;
        for (std::size_t at; (at = triggerAudio.find(prefix)) != std::string::npos;)
            triggerAudio.erase(at, prefix.size());
        isProccessed = true;
    }
    return triggerAudio;
}

void PlayAnimAudio(AnimTriggeredAudioInfo info) {
    // Through the main controller, which applies the player's sound volume; scenes before the
    // main scene have none and play the sound directly.
    if (MainController* mc = CachedObject::MAIN_GAME()) {
        mc->PlayAudio(info.TriggerAudio(), true);
        return;
    }
    engine::AudioManager::Get().Play(std::string(AnimTriggeredAudioInfo::SFX_STR) + info.TriggerAudio());
}

namespace {
// Null both without a figure and for a figure that has no state.
engine::AnimationState* StateOf(const engine::Ref<engine::SkeletonAnimation>& ske) {
    engine::SkeletonAnimation* s = ske.get();
    return s ? s->state() : nullptr;
}
}  // namespace

void SkeletonAnimTriggeredAudio::Start() {
    if (engine::AnimationState* st = StateOf(skeAnim)) {
        // Removing before adding keeps a single subscription if Start runs again.
        st->Event.RemoveListener(this, &SkeletonAnimTriggeredAudio::OnEvent);
        st->Event.AddListener(this, &SkeletonAnimTriggeredAudio::OnEvent);
    }
}

void SkeletonAnimTriggeredAudio::OnDestroy() {
    if (engine::AnimationState* st = StateOf(skeAnim))
        st->Event.RemoveListener(this, &SkeletonAnimTriggeredAudio::OnEvent);
}

void SkeletonAnimTriggeredAudio::OnEvent(engine::TrackEntry& entry, const engine::EventData& e) {
    for (const AnimTriggeredAudioInfo& info : animTriggeredAudioInfos) {
        // Both names must match. The loop goes on after a match, so several entries can answer one
        // event.
        if (info.animName != entry.animation().name || info.triggerName != e.name) continue;
        AnimTriggeredAudioInfo copy = info;  // each play cleans its own copy
        if (copy.playAudioDelay > 0.0f)
            engine::Tweens::DelayedCall(
                this, copy.playAudioDelay, [copy] { PlayAnimAudio(copy); }, false);
        else
            PlayAnimAudio(copy);
    }
}

void SkeletonAnimStartAudio::Start() {
    if (engine::AnimationState* st = StateOf(skeAnim)) {
        st->Start.RemoveListener(this, &SkeletonAnimStartAudio::OnStart);
        st->Start.AddListener(this, &SkeletonAnimStartAudio::OnStart);
    }
}

void SkeletonAnimStartAudio::OnDestroy() {
    if (engine::AnimationState* st = StateOf(skeAnim))
        st->Start.RemoveListener(this, &SkeletonAnimStartAudio::OnStart);
}

void SkeletonAnimStartAudio::OnStart(engine::TrackEntry& entry) {
    for (const AnimTriggeredAudioInfo& info : animTriggeredAudioInfos) {
        // The entry's trigger name plays no part here; the animation name alone decides.
        if (info.animName != entry.animation().name) continue;
        AnimTriggeredAudioInfo copy = info;
        if (copy.playAudioDelay > 0.0f)
            engine::Tweens::DelayedCall(
                this, copy.playAudioDelay, [copy] { PlayAnimAudio(copy); }, true);
        else
            PlayAnimAudio(copy);
    }
}
