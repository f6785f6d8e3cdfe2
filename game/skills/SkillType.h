#pragma once
// The skill subsystem's enumerations. Their numbers are stored in skill data and templates, so
// values are never renumbered. StatType and StatModType live with StatBuffInfo in player data.
#include <cstdint>

/// When a skillbook is cast. 4 to 12 are stages of the owner's attack and damage chains, bound by
/// its staff; 13 to 21 the same stages of the skill chains, bound by an active spell book.
enum class SkillType : std::int32_t {
    NONE = 0,
    MELEE = 1,
    RANGE = 2,
    AREA = 3,
    ATTACK_BIND = 4,
    SELF_BIND = 5,
    BEFORE_DMG_BIND = 6,
    PRE_ATTACK_BIND = 7,
    PRE_SELF_BIND = 8,
    PRE_BEFORE_DMG_BIND = 9,
    POST_ATTACK_BIND = 10,
    POST_SELF_BIND = 11,
    POST_BEFORE_DMG_BIND = 12,
    SKILL_ATTACK_BIND = 13,
    SKILL_SELF_BIND = 14,
    SKILL_BEFORE_DMG_BIND = 15,
    SKILL_PRE_ATTACK_BIND = 16,
    SKILL_PRE_SELF_BIND = 17,
    SKILL_PRE_BEFORE_DMG_BIND = 18,
    SKILL_POST_ATTACK_BIND = 19,
    SKILL_POST_SELF_BIND = 20,
    SKILL_POST_BEFORE_DMG_BIND = 21,
};

/// Whom a skill effect is attached to.
enum class SkillTargetType : std::int32_t { SELF = 0, FRIENDLY_NOT_IMPLEMENTED = 1, OPPONENT = 2 };

/// Replacement of like effects on one target: every id but STACKABLE replaces the live effects
/// that carry the same id.
enum class SkillId : std::int32_t {
    STACKABLE = 0,
    STUN = 1,
    POISON = 2,
    SLOW = 3,
    HEAL = 4,
    NON_STACKABLE = 5
};

/// The binding category of a perk's skillbook.
enum class SkillTypeCategory : std::int32_t {
    ATTACK_BIND = 0,
    SELF_BIND = 1,
    BEFORE_DMG_BIND = 2,
    MELEE_SKILL = 3
};

/// The equipment slot that grants a perk.
enum class ArmorType : std::int32_t { WEAPON = 0, SHIELD = 1, POTION = 2, HELM = 3, BODY = 4 };

/// What a heal measures its amount on.
enum class HealingSource : std::int32_t {
    NONE = 0,
    CASTER_MAX_HP = 1,
    TARGET_MAX_HP = 2,
    DODGED_HP = 3,
    FIXED_AMOUNT = 4,
    BLOCKED_DMG = 5,
};

/// What a stat-based damage measures its damage on.
enum class UnitStat : std::int32_t { MAX_HP = 0, ATK = 1 };

/// The perk screen's slot kinds.
enum class SkillPerkUIType : std::int32_t { NONE = 0, CHARGE = 1, BLOCK = 2 };
