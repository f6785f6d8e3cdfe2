/*
 * Runs a stacking effect from its first play to its return to the pool, and keeps the registry of
 * enabled instances. The registry follows enabling and disabling, not Play and Stop, so a stopped
 * effect stays listed while its last particles fade.
 */
#include "game/presentation/effects/SkillEffectParticle.h"

#include <algorithm>

#include "engine/assets/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

std::vector<engine::Ref<SkillEffectParticle>>& SkillEffectParticle::particles() {
    static std::vector<engine::Ref<SkillEffectParticle>> registry;
    // Initialized on the first call alone, so repeated access registers no further reset
    // callbacks.
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { particles().clear(); });
        return true;
    }();
    (void)registered;
    return registry;
}

void SkillEffectParticle::OnEnable() {
    particles().emplace_back(this);
}

void SkillEffectParticle::OnDisable() {
    auto& list = particles();
    engine::Ref<SkillEffectParticle> self(this);
    // Also drops entries whose object is gone.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& r) { return r == self || !r; }),
               list.end());
}

void SkillEffectParticle::Play() {
    // With a step of 1 the third play reaches 3 and takes level 3's rate; with 0.5, only every
    // second play can equal a whole level.
    currentIntensity += incrementEachPlay;
    engine::ParticleSystem* ps = particle.get();
    if (!ps) return;
    if (particleConfigs)
        for (const ParticleIntensityInfo& info : particleConfigs->particleIntensityInfos)
            if (static_cast<float>(info.intensityLevel) == currentIntensity) {
                ps->setRateOverTime(info.config.emissionRate);
                break;
            }
    ps->Play(true);
}

void SkillEffectParticle::Stop() {
    currentIntensity = 0.0f;
    if (engine::ParticleSystem* ps = particle.get()) ps->Stop(true);
    if (gameObject()->activeInHierarchy()) StartRoutine(ReturnWhenDone());
}

engine::Routine SkillEffectParticle::ReturnWhenDone() {
    for (;;) {
        engine::ParticleSystem* ps = particle.get();
        // Tested before the first wait, so an effect without live particles is released at once.
        if (!ps || !ps->IsAlive(true)) {
            if (engine::ObjectPool* pool = engine::ObjectPool::Current()) pool->Release(gameObject());
            co_return;
        }
        co_await engine::NextFrame{};
    }
}
