#pragma once
// A perk as the equipment grants it: which perk, from which slot, and whether it acts only while
// its spell is active. A value: lists of these are copied freely.
#include "engine/json/Fields.h"
#include "game/playerdata/CharData.h"
#include "game/skills/SkillType.h"

class PerkInfo {
  public:
    CharData::Stat::Type perk = CharData::Stat::Type::Emptiness;
    ArmorType armorType = ArmorType::WEAPON;
    bool onlyUsableWhenSkillMode = false;

    PerkInfo() = default;
    PerkInfo(CharData::Stat::Type p, ArmorType slot, bool skillModeOnly)
        : perk(p), armorType(slot), onlyUsableWhenSkillMode(skillModeOnly) {}

    bool operator==(const PerkInfo&) const = default;

    ENGINE_FIELDS(PerkInfo, ENGINE_FIELD(perk) ENGINE_FIELD(armorType) ENGINE_FIELD(onlyUsableWhenSkillMode))
};
