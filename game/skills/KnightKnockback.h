#pragma once
// How a skill pushes the knight back: the knight enters KNOCKBACK and the runner decides how far
// from a knockback record filled from the knight's own charge, shield and dead flags.
class PlayerController;

/// Knocks the knight back with that attacker power; isRange marks the push as ranged.
void KnockbackKnightBySkill(PlayerController* knight, float power, bool isRange);
