#pragma once
// One projectile per cast, after the cast animation's trigger. A shot marked deflectable that
// meets the knight's raised shield flies back from him. A blow to the caster (returned damage
// aside) stops the cast.
#include <memory>
#include <string_view>

#include "engine/json/Fields.h"
#include "game/battle/Projectile.h"
#include "game/skills/BaseSkillbook.h"

class ProjectileController;

class RangeSkillbook : public ChannelSkillbook {
  public:
    Projectile::Type projectileType = Projectile::Type::None;
    bool shieldDeflectAble = false;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    std::shared_ptr<CastSkillInfo> GenerateCastSkillInfo(std::shared_ptr<CastSkillInfo> info) override;
    void OnReceivedDamageWhenCasting(DamageInfo& info);
    void OnDeflect(ProjectileController& projectile, engine::Transform* unitHit);

    std::string_view typeName() const override { return "RangeSkillbook"; }
    ENGINE_FIELDS(RangeSkillbook, ENGINE_FIELDS_BASE(ChannelSkillbook) ENGINE_FIELD(projectileType)
                                      ENGINE_FIELD(shieldDeflectAble))
};
