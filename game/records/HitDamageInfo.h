#pragma once
// The outcome of one hit roll. The stat block fills the two damages; the roll sets the flags.
// A plain value: the caller copies the five fields into the blow's record.

class HitDamageInfo {
  public:
    float pureDamage = 0.0f;
    float damage = 0.0f;
    bool isCritical = false;
    bool isDodged = false;
    bool accuracyPass = false;
};
