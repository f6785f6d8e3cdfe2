/*
 * A shooter fills in an Attack and passes it to ProjectileController::Spawn, which uses the kind
 * to pick a waiting pooled object and copies both multipliers into it. The request is not kept, so
 * changing it later does not affect a shot in flight. Flight and hits are handled there.
 */
#pragma once
// The projectile kinds and the request of one shot. The numbers are stored in templates.
#include <cstdint>
#include "engine/json/Fields.h"

class Projectile {
  public:
    // Give new kinds fresh numbers: renumbering an entry would make stored templates load as
    // another kind.
    enum class Type : std::int32_t {
        None = 0,
        arrow = 1,
        bullet_small = 2,
        bullet_big = 3,
        fireball = 4,
        bandit_arrow = 5,
        bloople_projectile = 6,
        blootton_projectile = 7,
        siren_projectile = 8,
        rarerarov_cannonball = 9,
        butterflit_projectile = 10,
        skoblin_guard_projectile = 11,
        scandit_soldier_projectile = 12,
        goldin_bomber_projectile = 13,
        miner_captain_projectile = 14,
        chief_miner_projectile = 15,
        myke_projectile = 16,
        cultist_acolyte_projectile = 17,
        cultist_leader_projectile = 18,
        rarerarov_cannonball_small = 19,
        scandit_wind_projectile = 20,
        dart_projectile = 21,
        goo_projectile = 22,
        hooligan_archer_projectile = 23,
        hooligan_chief_projectile_1 = 24,
        hooligan_chief_projectile_2 = 25,
        hooligan_chief_projectile_3 = 26,
        hooligan_mage_projectile = 27,
        masked_bandit_projectile = 28,
    };

    /// One shot: its kind and the multipliers of the shooter's attack and knockback.
    class Attack {
      public:
        Type type = Type::None;
        // A factor of 1 leaves the shooter's value as it is; at 0 a shot can land without dealing
        // damage.
        float attackMulti = 1.0f;
        float knockbackMulti = 1.0f;

        Attack() = default;
        Attack(Type type_, float attMulti, float kbMulti)
            : type(type_), attackMulti(attMulti), knockbackMulti(kbMulti) {}
        ENGINE_FIELDS(Attack, ENGINE_FIELD(type) ENGINE_FIELD(attackMulti) ENGINE_FIELD(knockbackMulti))
    };
};
