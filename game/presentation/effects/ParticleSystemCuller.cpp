/*
 * Funnels the start and both visibility callbacks through one helper.
 */
#include "game/presentation/effects/ParticleSystemCuller.h"

void ParticleSystemCuller::SetEmission(bool on) {
    // A failed lookup leaves the reference empty, so the next call searches again.
    if (!thisParticleSystem)
        thisParticleSystem = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    if (engine::ParticleSystem* ps = thisParticleSystem.get()) ps->setEmissionEnabled(on);
}

void ParticleSystemCuller::Start() {
    SetEmission(false);
}
void ParticleSystemCuller::OnBecameVisible() {
    SetEmission(true);
}
void ParticleSystemCuller::OnBecameInvisible() {
    SetEmission(false);
}
