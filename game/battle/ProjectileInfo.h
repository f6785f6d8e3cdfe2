#pragma once
// A skillbook's settings for one projectile it shoots: the shot, whether a raised shield turns it
// back, the skill effect it carries to its hit and the caster's animation played for it.
#include <string>

#include "engine/core/Object.h"
#include "engine/json/Fields.h"
#include "game/battle/Projectile.h"
#include "game/skills/BaseSkillEffect.h"

class ProjectileInfo {
  public:
    Projectile::Type projectileType = Projectile::Type::None;
    float projectileAtkMtp = 1.0f;
    float projectileKBMtp = 1.0f;
    bool shieldDeflectAble = false;
    engine::Ref<BaseSkillEffect> skillEffectPrefab;
    std::string animationName;

    /// The shot these settings describe.
    Projectile::Attack ToAttack() const { return {projectileType, projectileAtkMtp, projectileKBMtp}; }

    ENGINE_FIELDS(ProjectileInfo, ENGINE_FIELD(projectileType) ENGINE_FIELD(projectileAtkMtp)
                                      ENGINE_FIELD(projectileKBMtp) ENGINE_FIELD(shieldDeflectAble)
                                          ENGINE_FIELD(skillEffectPrefab) ENGINE_FIELD(animationName))
};
