#pragma once
// A pooled projectile. Every projectile, active or parked in its pool, is known to the class, so
// leaving a battle can make them all harmless at once: a projectile that cannot hit flies on but
// no longer damages anything it touches.
#include <memory>
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "game/battle/Projectile.h"
#include "game/frame/CachedObject.h"

class CastSkillInfo;
class EnemyController;
class PlayerController;

class ProjectileController : public CachedObject {
  public:
    /// Whether a contact of this projectile hits.
    bool interactable = true;
    /// The kind; a spawn takes the first free projectile of its kind.
    Projectile::Type type = Projectile::Type::None;
    /// The shot this projectile carries and who shot it.
    Projectile::Attack attack;
    engine::Ref<EnemyController> shooter;
    /// Set instead of shooter for a shot of the knight's.
    engine::Ref<PlayerController> playerShooter;
    /// The skill cast on the unit struck; a projectile casts once.
    std::shared_ptr<CastSkillInfo> castSkillInfo;
    /// Raised after a hit with the unit struck; dropped when the projectile goes back.
    engine::Event<ProjectileController&, engine::Transform*> OnHitUnit;

    /// Launches an enemy's shot; none when no projectile of that kind is free.
    static ProjectileController* Spawn(const Projectile::Attack& pAtt, EnemyController* shooter,
                                       std::shared_ptr<CastSkillInfo> castSkillInfo = nullptr);
    /// Launches a shot of the knight's; none when no projectile of that kind is free.
    static ProjectileController* Spawn(const Projectile::Attack& pAtt, PlayerController* shooter,
                                       std::shared_ptr<CastSkillInfo> castSkillInfo);

    /// Makes every projectile, pooled or flying, unable to hit.
    static void UninteractableAll();
    /// Some projectile is flying (switched on) in the scene.
    static bool hasProjectileInScene();
    /// Switches every projectile off, back to its pool.
    static void DisableAll();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "ProjectileController"; }

    ENGINE_FIELDS(ProjectileController, ENGINE_FIELD(type))
};
