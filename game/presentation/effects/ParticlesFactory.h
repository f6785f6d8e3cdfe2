#pragma once
// Skill and perk effects by ParticleType: a table of template paths, each loaded on first use
// and copied through the shared object pool. Every instance made is recorded until Unload,
// which destroys them all and forgets the templates.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/json/Fields.h"
#include "game/frame/Singleton.h"
#include "game/presentation/effects/ParticleType.h"

struct ParticleInfo {
    std::string particleTemplatePath;
    ParticleType particleType = ParticleType::NONE;

    /// The template, loaded on first use; null (logged) when the path names none.
    engine::GameObject* ParticleTemplate();
    /// Forgets the template.
    void Unload();

    ENGINE_FIELDS(ParticleInfo, ENGINE_FIELD(particleTemplatePath) ENGINE_FIELD(particleType))

  private:
    engine::Ref<engine::GameObject> particleTemplate;
};

class ParticlesFactory : public Singleton<ParticlesFactory> {
  public:
    static constexpr float ENLARGE_SCALE = 3.6f;

    /// A pooled copy of the type's template at `position` (world without a parent, local under
    /// one, scaled 3.6 when enlarge); null when the table has no row or the template is missing.
    engine::Transform* Spawn(ParticleType type, engine::Transform* parent, engine::Vector3 position,
                             bool enlarge);
    /// Destroys every instance made since the last unload and forgets every template.
    void Unload();

    std::vector<ParticleInfo> particleInfos;
    std::vector<engine::Ref<engine::GameObject>> loadedObjects;

    ENGINE_FIELDS(ParticlesFactory, ENGINE_FIELD(particleInfos))
};
