#pragma once
// The knight's unbuffed melee knockback and move multipliers, written when a battle starts so
// the knockback and move-speed buffs can put them back when they end. Both return to 1 when the
// runtime is torn down.
class Buff_Knockback {
  public:
    /// The knight's melee knockback multiplier before any buff.
    static float& oriMeleeKnockback();
};

class Buff_MoveMulti {
  public:
    /// The knight's move multiplier before any buff.
    static float& oriMoveMulti();
};
