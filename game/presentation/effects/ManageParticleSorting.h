#pragma once
// Keeps the sorting orders of the particle systems under an object, so they can be put back
// after something has changed them. Both steps are run on the scene object (by name); the game
// never calls them.
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "game/frame/CachedObject.h"

class ManageParticleSorting : public CachedObject {
  public:
    struct ParticleSet {
        std::string name;
        engine::Ref<engine::ParticleSystem> particle;
        std::int32_t order = 0;
        ENGINE_FIELDS(ParticleSet, ENGINE_FIELD(name) ENGINE_FIELD(particle) ENGINE_FIELD(order))
    };

    /// Records every active system under the object with its renderer's order (putting the
    /// renderers on `layer` first when it is set); nothing changes when there are none.
    void GetParticles();
    /// Gives every recorded system its recorded order back (recording first when nothing is).
    void ResetSortingOrder();

    std::string layer;
    std::vector<ParticleSet> particleSets;

    ENGINE_FIELDS(ManageParticleSorting, ENGINE_FIELD(layer) ENGINE_FIELD(particleSets))
};
