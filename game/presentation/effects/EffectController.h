#pragma once
// Screen effects that already sit in a scene, found by name. Each registers itself when created
// and starts switched off; a spawn switches on the first free one of that name, which plays and
// switches itself off after its system's duration of real time. Destroying any effect empties
// the whole registry (scenes are torn down together); the next effect made starts a new one.
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "game/frame/CachedObject.h"

class EffectController : public CachedObject {
  public:
    /// The registered effects.
    static std::vector<engine::Ref<EffectController>>& particles();
    /// Switches on a free effect of that name where it stands; null when all are in use.
    static EffectController* Spawn(const std::string& type) {
        return Spawn(type, engine::Vector3::zero(), true);
    }
    /// The same, moving a non-static effect to pos (isFixedPos) or pos / 100.
    static EffectController* Spawn(const std::string& type, engine::Vector3 pos, bool isFixedPos);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    std::string type;
    engine::Ref<engine::ParticleSystem> particleSys;
    bool isStatic = false;

    ENGINE_FIELDS(EffectController, ENGINE_FIELD(type) ENGINE_FIELD(particleSys) ENGINE_FIELD(isStatic))

  private:
    engine::Tween switchOff;
};
