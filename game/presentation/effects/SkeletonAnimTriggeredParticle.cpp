/*
 * Subscribes to the figure's animation events at start and answers each one by playing or stopping
 * the particle systems of the entries with its name.
 */
#include "game/presentation/effects/SkeletonAnimTriggeredParticle.h"

void SkeletonAnimTriggeredParticle::Start() {
    engine::SkeletonAnimation* s = skeAnim.get();
    if (!s || !s->state()) return;
    s->state()->Event.RemoveListener(this, &SkeletonAnimTriggeredParticle::OnEvent);
    s->state()->Event.AddListener(this, &SkeletonAnimTriggeredParticle::OnEvent);
}

void SkeletonAnimTriggeredParticle::OnDestroy() {
    engine::SkeletonAnimation* s = skeAnim.get();
    if (s && s->state()) s->state()->Event.RemoveListener(this, &SkeletonAnimTriggeredParticle::OnEvent);
}

void SkeletonAnimTriggeredParticle::OnEvent(engine::TrackEntry&, const engine::EventData& e) {
    // The loop runs on after a match, so one event can stop one system and play another, in list
    // order.
    for (const AnimTriggeredParticleInfo& info : animTriggeredParticleInfos) {
        if (info.triggerName != e.name) continue;
        engine::ParticleSystem* ps = info.particleSystem.get();
        if (!ps) continue;
        if (info.isPlay)
            ps->Play(true);
        else
            ps->Stop(true);
    }
}
