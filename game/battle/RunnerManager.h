#pragma once
// The melee exchange: when the knight's runner touches an enemy runner, one call resolves both
// sides at once, in a fixed order: the contact effect, the enemy's blow against the knight (its
// before-received chain, the hit roll, the knight's DecrementHP and the enemy's attack chain),
// then either the stun of a charge that met a raised shield or the knight's blows with the
// enemy's knockback and the weapon's ailments, and last the knight's own knockback. Units are
// reached through the unit interfaces on their objects, so a skill or a test unit sees every
// blow. Stateless; main thread only.
#include <memory>

#include "engine/core/Math.h"
#include "game/presentation/effects/ParticleType.h"
#include "game/records/DamageInfo.h"

class RunnerController;
class EnemyController;

class RunnerManager {
  public:
    static constexpr const char* COLLISION_HIT_SKILL_CHARGE = "collision_hit_skill_charge";
    static constexpr const char* COLLISION_BLOCK_PHYSICAL = "collision_block_physical";
    static constexpr const char* COLLISION_HIT_PHYSICAL_DEFAULT = "collision_hit_physical_default";
    static constexpr engine::Vector3 PARTICLE_POS{50.0f, 30.0f, 0.0f};

    /// The exchange between the knight's runner and an enemy runner in contact.
    static void Collided(RunnerController& player, RunnerController& enemy);
    /// One blow of the knight; true while every blow so far (this one included) was dodged.
    static bool DoDmgToEnemy(EnemyController& enemy, bool isEnemyDodged);
    /// The record of one blow of the knight against the enemy, rolled.
    static std::shared_ptr<DamageInfo> GetEnemyDmgInfo(EnemyController& enemy);
    /// The shield-contact particle's start colour for the knight's shield aura.
    static engine::Color GetShieldUpStartColor(ParticleType type);
};
