#pragma once
// Battle effects (hits, dust, auras) from one static pool of every instance ever made. An
// instance is free while its component is switched off. A spawn takes the first free instance
// of the type; when none is free the pool grows by exactly one copy of the type's template
// from "Prefabs/Particles/", and never shrinks except when an instance is destroyed. A spawn
// whose template cannot be loaded, or whose copy does not show the wanted type, grows nothing
// lasting, logs one line and returns none, so a bad template can never make the pool loop.
// Switching on plays the systems and, unless the template loops, switches the instance off
// after the system's duration of real time. Switched off, an instance goes back under the
// battle's "Container" unless its template says to stay where it is.
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "game/frame/CachedObject.h"

class ParticleController : public CachedObject {
  public:
    enum class Type : std::int32_t {
        Charge = 0,
        ShieldUp = 1,
        Potion = 2,
        HitMelee = 3,
        HitRanged = 4,
        LevelUp = 5,
        ChargeHit = 6,
        ShieldUpHit = 7,
        WalkDust = 8,
        WalkDustLoop = 9,
        KnockbackDust = 10,
        HitBullet = 11,
        WaterHit = 12,
        MusicHit = 13,
        CannonballHit = 14,
        ButterflitHit = 15,
        LaserHit = 16,
        HitWind = 17,
        DartHit = 18,
        GooHit = 19,
        HooliganMageHit = 20,
    };

    /// How many instances of each common hit effect the battle prepares.
    static constexpr int PARTICLES_POOL_MAX = 6;
    static constexpr const char* PATH_PREFIX = "Prefabs/Particles/";
    /// The battle controller's child that switched-off effects return to.
    static constexpr const char* BATTLE_CONTAINER_STR = "Container";

    /// Every pooled instance, free or in use.
    static std::vector<engine::Ref<ParticleController>>& particles();
    /// The template name of a type; empty (logged) for a value outside the table.
    static std::string TemplateName(Type type);

    /// A free instance of the type (the pool grows by one when none is free); switched on and
    /// placed at (pos.x, pos.y, 100), under parent when given, unless enableParticle is false.
    /// `loop` is not applied: the template decides. None when the template is unusable.
    static ParticleController* Spawn(Type type, bool loop, engine::Vector3 pos,
                                     engine::Transform* parent = nullptr, bool enableParticle = true);
    /// The same, switched on, with every system's start colour set; endColor is not applied.
    static ParticleController* Spawn(Type type, bool loop, engine::Vector3 pos, engine::Color startColor,
                                     engine::Color endColor, engine::Transform* parent = nullptr);

    /// The first particle system under the instance, looked up once.
    engine::ParticleSystem* ParticleSys();
    /// Every particle system under the instance, looked up once.
    const std::vector<engine::Ref<engine::ParticleSystem>>& ParticleSysAll();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Type type = Type::Charge;
    bool loop = false;
    bool dontReturnParent = false;

    ENGINE_FIELDS(ParticleController, ENGINE_FIELD(type) ENGINE_FIELD(loop) ENGINE_FIELD(dontReturnParent))

  private:
    static ParticleController* FindFree(Type type);
    static bool Grow(Type type);
    /// The battle controller's "Container", looked up when first needed; null without a battle.
    engine::Transform* BattleContainer();

    bool tryGetParticleSys = false;
    engine::Ref<engine::ParticleSystem> particleSys;
    bool tryGetParticleSysAll = false;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSysAll;
    engine::Ref<engine::Transform> battleContainer;
    engine::Tween switchOff;
};
