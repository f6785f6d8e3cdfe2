#pragma once
// An environment effect of one particle system with an optional ambient sound. Stop lets the
// particles already out fade naturally: it stops emitting and, every 0.5 s, checks whether any
// particle is still alive; once none is, the object goes back to the shared pool. A second
// Stop while one is under way does nothing; Play cancels a pending return.
#include <string>

#include "engine/fx/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "game/presentation/effects/BaseParticlesManipulator.h"

class ParticlesManipulator : public BaseParticlesManipulator {
  public:
    /// Plays the system with its children and the ambient sound, if any.
    void Play() override;
    /// Stops emitting and returns the object to the pool once no particle is left.
    void Stop() override;

    /// Seconds between the checks for live particles after a stop.
    static constexpr float CHECK_INTERVAL = 0.5f;

    engine::Ref<engine::ParticleSystem> particle;
    std::string enviromentSound;
    bool destroying = false;

    ENGINE_FIELDS(ParticlesManipulator, ENGINE_FIELDS_BASE(BaseParticlesManipulator) ENGINE_FIELD(particle)
                                            ENGINE_FIELD(enviromentSound))

  private:
    engine::Routine ReturnWhenDone();
};
