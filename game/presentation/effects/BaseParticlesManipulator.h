#pragma once
// Environment effects (leaves in the wind, mist, fireflies) placed by the town and the routes.
// An effect is in the registry while it is enabled, so the skills can find one by kind. Each one
// lives only until the next town set-up: when it starts it listens to the town's pre-set-up
// event (once), and when that fires it lets go of the event and destroys its own object.
#include <vector>

#include "engine/json/Fields.h"
#include "game/frame/CachedObject.h"
#include "game/presentation/effects/ParticleType.h"

class VillageController;

class BaseParticlesManipulator : public CachedObject {
  public:
    /// The enabled environment effects, in the order they were enabled.
    static std::vector<engine::Ref<BaseParticlesManipulator>>& particles();
    /// The first enabled effect of that kind, or null.
    static BaseParticlesManipulator* GetParticle(ParticleType particleType);

    virtual void Play() = 0;
    virtual void Stop() = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    /// The town is being set up again: the effect goes.
    void OnPreSetupVillage(VillageController& village);

    ParticleType particleType = ParticleType::NONE;

    ENGINE_FIELDS(BaseParticlesManipulator, ENGINE_FIELD(particleType))
};
