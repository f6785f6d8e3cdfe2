#pragma once
// The particle burst shown at the knight when one of his spells ends. Copies come from the pool;
// each goes back once its particles have died (or after a fixed time), and every copy out is
// destroyed when the town is built, so none is handed out there again.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/frame/CachedObject.h"
#include "game/skills/CastSpellInfo.h"
#include "game/skills/SpellEffect.h"

class VillageController;

class SpellParticles : public CachedObject {
  public:
    engine::Ref<engine::ParticleSystem> particles;
    /// Seconds of real time before a copy without autoKill goes back.
    float lifeSpan = 10.0f;
    /// Goes back as soon as no particle is alive (at most 3 s).
    bool autoKill = true;
    bool attachToCaster = true;
    engine::Vector3 particleSpawnOffset{};
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

    /// Every particle system on the object and its children, inactive ones too; gathered once.
    const std::vector<engine::Ref<engine::ParticleSystem>>& ParticleSystems();
    void Play(const std::shared_ptr<CastSpellInfo>& castSpellInfo);
    /// The start colour: the shield's for a shield spell, else white.
    engine::Color GetColor(const std::shared_ptr<CastSpellInfo>& castSpellInfo);
    void DestroySpellParticle();

    void Start() override;
    void OnDestroy() override;

    std::string_view typeName() const override { return "SpellParticles"; }
    ENGINE_FIELDS(SpellParticles, ENGINE_FIELD(particles) ENGINE_FIELD(lifeSpan) ENGINE_FIELD(autoKill)
                                      ENGINE_FIELD(attachToCaster) ENGINE_FIELD(particleSpawnOffset))

  private:
    engine::Routine ReleaseWhenDead();
    void Release();
    void OnPreSetupVillage(VillageController& village);
    bool gathered_ = false;
    engine::Tween releaseTween_;
};

/// Shows a spell-particle copy when the spell effect on the same object is done.
class SpawnParticlesListener : public engine::Behaviour {
  public:
    engine::Ref<SpellParticles> particlesPrefab;
    engine::Ref<SpellEffect> spellEffect;

    void OnEnable() override;
    void OnDisable() override;
    void OnSpellEffectDone(const std::shared_ptr<CastSpellInfo>& castSpellInfo, SpellEffect* effect);

    std::string_view typeName() const override { return "SpawnParticlesListener"; }
    ENGINE_FIELDS(SpawnParticlesListener, ENGINE_FIELD(particlesPrefab) ENGINE_FIELD(spellEffect))

  private:
    SpellEffect* Effect();
};
