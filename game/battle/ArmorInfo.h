#pragma once
// The combat record of an equipped weapon, shield or potion, read from the key/value effects of
// the piece's spell data. Unknown keys are ignored, a repeated key takes its last value, and a
// value that does not read as its kind logs one line and leaves that field at its default.
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/battle/WeaponType.h"
#include "game/playerdata/Appearance.h"

class ArmorInfo {
  public:
    WeaponType weaponType = WeaponType::NONE;
    /// Blows per melee exchange without charge, and while charging.
    int hitCount = 1;
    int chargeHitCount = 1;
    /// The knight's weapon attack multiplier.
    float attackMtp = 1.0f;
    /// Blows pierce armour in the hit roll.
    bool isPierceArmor = false;
    float movementSpeedMtp = 0.0f;
    /// Cooldown modifier of the piece's spell.
    float coolDownMod = 0.0f;
    /// Base duration multiplier of the piece's spell.
    float durationMtp = 1.0f;

    /// A record filled from the effect keys; then a default of SWORD names the weapon when the keys
    /// named none, SHIELD and POTION always name themselves, and any other default changes nothing.
    static ArmorInfo FromEffects(const std::vector<SpellData::EffectKeyNValue>& effects,
                                 WeaponType defaultWeaponType);
    /// A weapon type by its name in any case (or its number); false for anything else.
    static bool ParseWeaponType(std::string_view text, WeaponType& out);

    ENGINE_FIELDS(ArmorInfo,
                  ENGINE_FIELD(weaponType) ENGINE_FIELD(hitCount) ENGINE_FIELD(chargeHitCount)
                      ENGINE_FIELD(attackMtp) ENGINE_FIELD(isPierceArmor) ENGINE_FIELD(movementSpeedMtp)
                          ENGINE_FIELD(coolDownMod) ENGINE_FIELD(durationMtp))
};
