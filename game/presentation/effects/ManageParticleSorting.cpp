/*
 * Takes a snapshot of the sorting orders of child particle systems and writes it back on request.
 */
#include "game/presentation/effects/ManageParticleSorting.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystemRenderer.h"

void ManageParticleSorting::GetParticles() {
    std::vector<engine::ParticleSystem*> systems = GetComponentsInChildren<engine::ParticleSystem>(false);
    if (systems.empty()) return;
    std::vector<ParticleSet> sets;
    sets.reserve(systems.size());
    for (engine::ParticleSystem* ps : systems) {
        engine::ParticleSystemRenderer* r = ps->renderer();
        // The previous layer is not recorded, so ResetSortingOrder restores orders only.
        if (r && !layer.empty()) r->setSortingLayerName(layer);
        sets.push_back(
            {ps->gameObject()->name(), engine::Ref<engine::ParticleSystem>(ps), r ? r->sortingOrder() : 0});
    }
    // Replaced only once the new list is complete; an empty search returned earlier and left the
    // old record in place.
    particleSets = std::move(sets);
}

void ManageParticleSorting::ResetSortingOrder() {
    // With nothing recorded, this captures the current orders, so the loop below writes back the
    // values already set.
    if (particleSets.empty()) GetParticles();
    for (const ParticleSet& set : particleSets)
        if (engine::ParticleSystem* ps = set.particle.get())
            if (engine::ParticleSystemRenderer* r = ps->renderer()) r->setSortingOrder(set.order);
}
