#pragma once
// One hit's roll, shared by the shots and the runners' contacts: the main controller rolls the
// figures from the two processed blocks, and the roll is copied into the hit's damage record.
#include "game/playerdata/CharData.h"
#include "game/records/DamageInfo.h"
#include "game/records/HitDamageInfo.h"

namespace DamageRoll {

/// The roll of a hit by `attacker` on `victim`; an empty roll (no damage) when the main
/// controller or either block is missing.
HitDamageInfo Roll(CharData::Stat* victim, CharData::Stat* attacker, float multi, bool isRangeAtk,
                   bool pierceArmor);
/// Writes the roll's figures into the record; what the record says of the hit's kind stays.
void CopyRoll(const HitDamageInfo& roll, DamageInfo& d);

}  // namespace DamageRoll
