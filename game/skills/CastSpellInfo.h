#pragma once
// The record of one activation of the knight's spell book, shared by reference between the book,
// its spell effect and the magic fragments.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/battle/ArmorInfo.h"
#include "game/playerdata/CharData.h"

class SpellEffect;

class CastSpellInfo {
  public:
    engine::Ref<engine::Transform> caster;
    /// The unit the spell acts on (the caster itself for the knight's own spells).
    engine::Ref<engine::Transform> target;
    engine::Vector3 targetPosition{};
    engine::Ref<SpellEffect> spellEffect;
    /// The book's cooldown plus modCoolDown.
    float coolDown = 0.0f;
    float modCoolDown = 0.0f;
    /// Duration factor of the magic fragments; 0 leaves their durations as they are.
    float mtpDuration = 0.0f;
    /// The equipment settings of the item behind the spell; none until the book fills it.
    std::shared_ptr<ArmorInfo> armorInfo;

    CastSpellInfo() = default;

    /// The target's stat block: the knight's when the target is the knight, else the enemy's;
    /// none when the target is gone or is neither.
    std::shared_ptr<CharData::Stat> TargetStats() const;
};
