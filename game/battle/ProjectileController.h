#pragma once
// A pooled projectile. Every projectile, flying or parked in its pool, is known to the class, so
// the battle can move them all once a frame and leaving a battle can recall or disarm them at
// once. A launched projectile hits once: its first contact clears `interactable`.
//
// Rules callers rely on:
// - Spawn answers none when every projectile of the kind is in flight.
// - A shot is recalled when it falls 200 behind the knight, when it has flown past the camera's
//   right edge by kRightEdgeMargin, or whenever the main state is not BATTLE.
// - A dodged shot flies on and is recalled by a delayed call (5 s for an enemy's, 10 s for the
//   knight's) unless one of the rules above recalls it first.
// Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "game/battle/Projectile.h"
#include "game/frame/CachedObject.h"
#include "game/playerdata/Ailment.h"
#include "game/presentation/effects/ParticleController.h"

class CastSkillInfo;
class EnemyController;
class PlayerController;

class ProjectileController : public CachedObject, public engine::ITriggerHandler2D {
  public:
    static constexpr const char* COLLISION_BLOCK_PROJECTILE_MAGICAL = "collision_block_projectile_magical";
    static constexpr const char* COLLISION_BLOCK_PROJECTILE_PHYSICAL = "collision_block_projectile_physical";
    static constexpr const char* PLAYER_STR = "Player";
    static constexpr const char* ENEMY_STR = "Enemy";
    /// How far past the camera's right edge a shot may fly before it goes back to its pool.
    static constexpr float kRightEdgeMargin = 200.0f;

    // ---- template fields ----
    Projectile::Type type = Projectile::Type::None;
    /// Read by the HUD's incoming-projectile warning.
    bool isDangerous = false;
    ParticleController::Type bulletParticle = ParticleController::Type::HitRanged;
    /// Sound of the hit, played without prefix.
    std::string hitAudioID = "physical_default";
    /// Animator state played at launch.
    std::string uAnim = "fireball_anim";
    float moveMulti = 2.0f;
    /// Optional trail that pulses in size while the shot flies.
    engine::Ref<engine::Transform> trail;
    /// x offset of the hit particle from the unit struck.
    float projectileOffsetX = 30.0f;

    // ---- per shot ----
    engine::Ref<EnemyController> shooter;
    engine::Ref<PlayerController> playerShooter;
    float attackMulti = 1.0f;
    float knockbackMulti = 1.0f;
    /// Inflicted on the knight at a hit; emptied whenever the projectile goes back.
    std::vector<Ailment> ailments;
    /// Whether a contact of this projectile hits.
    bool interactable = true;
    /// The skill cast on the unit struck; a projectile casts once.
    std::shared_ptr<CastSkillInfo> castSkillInfo;
    /// Raised after a hit with the unit struck; dropped when the projectile goes back.
    engine::Event<ProjectileController&, engine::Transform*> OnHitUnit;

    /// Every pooled projectile, in creation order.
    static const std::vector<engine::Ref<ProjectileController>>& projectiles();
    /// The launched ones, in launch order.
    static const std::vector<engine::Ref<ProjectileController>>& actives();
    /// The most recently launched, for the HUD's warning; none once it went back.
    static ProjectileController* activeProjectile();

    /// Launches an enemy's shot; none when no projectile of that kind is free.
    static ProjectileController* Spawn(const Projectile::Attack& pAtt, EnemyController* shooter,
                                       std::shared_ptr<CastSkillInfo> castSkillInfo = nullptr);
    /// Launches a shot of the knight's; none when no projectile of that kind is free.
    static ProjectileController* Spawn(const Projectile::Attack& pAtt, PlayerController* shooter,
                                       std::shared_ptr<CastSkillInfo> castSkillInfo);
    /// Moves every launched projectile one frame and recalls the ones out of play.
    static void CheckStatus();
    /// A launched projectile is less than 200 to the right of the camera.
    static bool hasProjectileInScene();
    /// Makes every projectile, pooled or flying, unable to hit.
    static void UninteractableAll();
    /// Recalls every projectile to its pool.
    static void DisableAll();

    /// The contact rules for a struck object (the trigger handlers call it).
    void HitObject(engine::GameObject* other);
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "ProjectileController"; }

    ENGINE_FIELDS(ProjectileController,
                  ENGINE_FIELD(type) ENGINE_FIELD(isDangerous) ENGINE_FIELD(bulletParticle)
                      ENGINE_FIELD(hitAudioID) ENGINE_FIELD(uAnim) ENGINE_FIELD(moveMulti) ENGINE_FIELD(trail)
                          ENGINE_FIELD(projectileOffsetX))

  private:
    void Launch(const Projectile::Attack& pAtt, std::shared_ptr<CastSkillInfo> info);
    void Move(float knightX, float rightEdge, bool inBattle);
    void HitKnight(PlayerController& knight);
    void HitEnemy(EnemyController& enemy);
    void HitEffect(engine::Transform* unit, float offsetX);
    void StartCarriedSkill(engine::Transform* unit);
    void DelayedDisable(float seconds);
    void StartTrail();

    engine::Tween delayedDisable_;
};
