#pragma once
// An enemy shoots another projectile for a while. The one it shot before is put back when the
// time is up and also when the effect goes back to its pool early.
#include <memory>
#include <string_view>

#include "engine/json/Fields.h"
#include "game/battle/Projectile.h"
#include "game/skills/SkillFragment.h"

class EnemyController;

class ChangeProjectile : public SkillFragment {
  public:
    Projectile::Type newProjectile = Projectile::Type::None;
    float duration = 0.0f;
    /// The enemy's projectile before the change.
    Projectile::Type oriProjectile = Projectile::Type::None;
    engine::Ref<EnemyController> targetController;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override;
    void OnDestroyCleanup() override;
    /// Puts the old projectile back on that enemy and reports done.
    void RevertProjectile(EnemyController* targetController);

    std::string_view typeName() const override { return "ChangeProjectile"; }
    ENGINE_FIELDS(ChangeProjectile, ENGINE_FIELD(newProjectile) ENGINE_FIELD(duration))
};
