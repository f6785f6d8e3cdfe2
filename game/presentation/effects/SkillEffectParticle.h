#pragma once
// A stacking skill effect: every play raises its intensity by a step and, when the intensity
// table has a level equal to the new intensity, takes that level's emission rate (an intensity
// with no level keeps the rate it had). Stop resets the stack, stops emitting and gives the
// object back to the shared pool on the first frame no particle is left. Enabled instances
// are in a registry, so the skill that raises the stack finds the one already out.
#include <memory>
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "game/frame/CachedObject.h"

struct ParticleIntensityConfig {
    /// Particles per second.
    float emissionRate = 0.0f;
    ENGINE_FIELDS(ParticleIntensityConfig, ENGINE_FIELD(emissionRate))
};

struct ParticleIntensityInfo {
    std::string intensityName;
    std::int32_t intensityLevel = 0;
    ParticleIntensityConfig config;
    ENGINE_FIELDS(ParticleIntensityInfo,
                  ENGINE_FIELD(intensityName) ENGINE_FIELD(intensityLevel) ENGINE_FIELD(config))
};

/// The intensity table: one record per stack level.
struct ParticleIntensityConfigs {
    std::vector<ParticleIntensityInfo> particleIntensityInfos;
    ENGINE_FIELDS(ParticleIntensityConfigs, ENGINE_FIELD(particleIntensityInfos))
};

class SkillEffectParticle : public CachedObject {
  public:
    /// The enabled instances, in the order they were enabled.
    static std::vector<engine::Ref<SkillEffectParticle>>& particles();

    /// Raises the stack one step, applies its level's rate and plays the system.
    void Play();
    /// Resets the stack, stops emitting and returns the object once no particle is alive.
    void Stop();

    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::ParticleSystem> particle;
    std::shared_ptr<ParticleIntensityConfigs> particleConfigs = std::make_shared<ParticleIntensityConfigs>();
    float incrementEachPlay = 1.0f;
    float currentIntensity = 0.0f;

    ENGINE_FIELDS(SkillEffectParticle,
                  ENGINE_FIELD(particle) ENGINE_FIELD(particleConfigs) ENGINE_FIELD(incrementEachPlay))

  private:
    engine::Routine ReturnWhenDone();
};
