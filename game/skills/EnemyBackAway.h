#pragma once
// The enemy magic fragments: an enemy spell that makes its caster back away behind the knight,
// shoot one given projectile, or change state. Each acts on the target's enemy controller; a
// target that is no enemy is left alone and the fragment reports done as it would.
#include <memory>
#include <string_view>

#include "engine/json/Fields.h"
#include "game/battle/EnemyController.h"
#include "game/battle/Projectile.h"
#include "game/skills/MagicFragment.h"

class EnemyBackAway : public MagicFragment {
  public:
    bool usePlayerUnitX = false;
    float distanceFromPlayer = 0.0f;
    float moveMulti = 2.0f;
    engine::Ref<EnemyController> target;

    /// Backs away until the enemy stands level with or past the knight.
    engine::Routine Activate(std::shared_ptr<CastSpellInfo> castSpellInfo) override;
    void RevertStatus() override { castSpellInfo.reset(); }

    std::string_view typeName() const override { return "EnemyBackAway"; }
    ENGINE_FIELDS(EnemyBackAway,
                  ENGINE_FIELD(usePlayerUnitX) ENGINE_FIELD(distanceFromPlayer) ENGINE_FIELD(moveMulti))
};

class EnemyShoot : public MagicFragment {
  public:
    float duration = 0.0f;
    Projectile::Attack projectile;

    /// One ranged shot with the given projectile, unless the enemy is backing away.
    engine::Routine Activate(std::shared_ptr<CastSpellInfo> castSpellInfo) override;
    void RevertStatus() override { castSpellInfo.reset(); }

    std::string_view typeName() const override { return "EnemyShoot"; }
    ENGINE_FIELDS(EnemyShoot, ENGINE_FIELD(duration) ENGINE_FIELD(projectile))
};

class EnemyStateChange : public MagicFragment {
  public:
    float duration = 0.0f;
    EnemyController::State state = EnemyController::State::Run;
    bool canRun = false;

    /// Sets the state; the wait's end does not restore the old one.
    engine::Routine Activate(std::shared_ptr<CastSpellInfo> castSpellInfo) override;
    void RevertStatus() override { castSpellInfo.reset(); }

    std::string_view typeName() const override { return "EnemyStateChange"; }
    ENGINE_FIELDS(EnemyStateChange, ENGINE_FIELD(duration) ENGINE_FIELD(state) ENGINE_FIELD(canRun))
};
