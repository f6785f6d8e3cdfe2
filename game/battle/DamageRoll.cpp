/*
 * Both functions are stateless: a caller rolls first, then copies the five figures into its own
 * record, where the attacker and the ranged and return-damage flags stay as the caller set them.
 */
#include "game/battle/DamageRoll.h"

#include "game/frame/MainController.h"

namespace DamageRoll {

HitDamageInfo Roll(CharData::Stat* victim, CharData::Stat* attacker, float multi, bool isRangeAtk,
                   bool pierceArmor) {
    MainController* main = CachedObject::MAIN_GAME();
    if (!main || !victim || !attacker) return {};
    return main->GetHitDamageInfo(*victim, *attacker, multi, isRangeAtk, pierceArmor);
}

void CopyRoll(const HitDamageInfo& roll, DamageInfo& d) {
    d.pureDamage = roll.pureDamage;
    d.damage = roll.damage;
    d.isCritical = roll.isCritical;
    d.isDodged = roll.isDodged;
    d.accuracyPass = roll.accuracyPass;
}

}  // namespace DamageRoll
