#pragma once
// Stops a particle system emitting while it is off every camera's view: off when it starts and
// whenever its renderer leaves the view, on when it comes back. Particles already out play on.
#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/sprite/Renderer.h"
#include "game/frame/CachedObject.h"

class ParticleSystemCuller : public CachedObject, public engine::VisibilityListener {
  public:
    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    /// The system on the same object (looked up when not set).
    engine::Ref<engine::ParticleSystem> thisParticleSystem;
    ENGINE_FIELDS(ParticleSystemCuller, ENGINE_FIELD(thisParticleSystem))

  private:
    void SetEmission(bool on);
};
