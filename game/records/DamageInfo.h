#pragma once
// One blow, heal or skill hit as it travels through a unit's event chains. Listeners share the one
// record and may change it in place, so it is passed by reference and never copied behind their
// backs; a skill that derives a second record from a blow takes a Clone.
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class DamageInfo {
  public:
    engine::Ref<engine::Transform> victim;
    /// Empty for heals from menus and services.
    engine::Ref<engine::Transform> attacker;
    float pureDamage = 0.0f;
    /// Health the victim loses; a negative value is a heal.
    float damage = 0.0f;
    bool isRangeAtk = false;
    bool isCritical = false;
    bool accuracyPass = false;
    bool isDodged = false;
    /// A heal whose number is drawn on the screen canvas instead of over the unit.
    bool isUGUI = false;
    int damageIndex = 0;
    bool isVictimShielded = false;
    /// Damage a skill effect deals on its own account (reflected, over time, drained).
    bool isReturnDmg = false;
    bool blockable = true;

    DamageInfo() = default;

    /// A new record with every field copied.
    std::shared_ptr<DamageInfo> Clone() const { return std::make_shared<DamageInfo>(*this); }
};
