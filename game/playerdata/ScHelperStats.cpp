/*
 * Builds the buffed copy of a stat block. The block is cloned once, then each buff is routed by
 * its stat type to one or two modifier or counter fields of the clone. Float modifiers combine
 * with a figure read from the clone at that moment, and counters take a truncated sum. Since every
 * buff works on what the earlier ones left, list order affects the result.
 */
#include "game/playerdata/ScHelperStats.h"

#include <cmath>
#include <cstdint>

namespace ScHelper {

namespace {
// Truncates toward zero, saturating, so a wild buff amount cannot overflow a counter.
int Truncate(float x) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it. The
    // upper bound is 2^31 because a float cannot hold INT32_MAX exactly. In between, 2.9 gives 2
    // and -2.9 gives -2.
    if (std::isnan(x)) return 0;
    if (x >= 2147483648.0f) return INT32_MAX;
    if (x <= -2147483648.0f) return INT32_MIN;
    return static_cast<int>(x);
}
}  // namespace

// MULTIPLY returns a replacement for the modifier, not an increase of it. With a modifier of 10, a
// total of 40 and an amount of 0.5, ADDICTIVE gives 10.5 and MULTIPLY gives 20.
float ModifyCharStat(const StatBuffInfo& statBuff, float oriModValue, float totalValue) {
    switch (statBuff.statModType) {
        case StatModType::ADDICTIVE:
            return oriModValue + statBuff.increValue;
        case StatModType::MULTIPLY:
            return statBuff.increValue * totalValue;
    }
    return -1.0f;
}

// Truncation happens at each buff, so fractions do not build up: two buffs of 0.5 on a counter at
// 0 leave it at 0, while one of 1.5 makes it 1.
int ModifyCharStat(const StatBuffInfo& statBuff, int oriValue) {
    if (statBuff.statModType == StatModType::ADDICTIVE)
        return Truncate(static_cast<float>(oriValue) + statBuff.increValue);
    return -1;
}

namespace {

// field becomes ModifyCharStat(buff, field, figure), the figure read from the copy right now.
void Mod(const StatBuffInfo& b, float& field, float figure) {
    field = ModifyCharStat(b, field, figure);
}
void Count(const StatBuffInfo& b, int& field) {
    field = ModifyCharStat(b, field);
}

void Apply(CharData::Stat& s, const StatBuffInfo& b) {
    // There is no default branch, so a stat type number outside the enumeration leaves the copy
    // unchanged.
    switch (b.statType) {
        case StatType::MAX_HP:
            Mod(b, s.modMAXHP, s.MAXHP());
            break;
        case StatType::ATK:
            Mod(b, s.modATK, s.ATK());
            break;
        // Like SOUL_MARKED and POISON_MARKED below, this type changes no field of the copy.
        case StatType::RANGE_ATK:
            break;
        case StatType::DEF:
            Mod(b, s.modDEF, s.DEF());
            break;
        case StatType::MAG_DEF:
            // One buff moves two modifiers. An ADDICTIVE 3 adds 3 to both; a MULTIPLY 1.5 turns a
            // ranged modifier of 10 into 15 and leaves one of 0 at 0.
            Mod(b, s.modMDEF, s.MDEF());
            // The ranged magic modifier scales itself, not the figure.
            s.modRMDEF = ModifyCharStat(b, s.modRMDEF, s.modRMDEF);
            break;
        case StatType::MOVEMENT_SPEED:
            // The speed factor is changed directly, without ModifyCharStat, so every mode but
            // ADDICTIVE multiplies. From 1.0, an ADDICTIVE 0.2 gives 1.2, and a MULTIPLY 0.5 after
            // it gives 0.6.
            s.mtpMVSPDSkill = b.statModType == StatModType::ADDICTIVE ? s.mtpMVSPDSkill + b.increValue
                                                                      : s.mtpMVSPDSkill * b.increValue;
            break;
        case StatType::IMMOBILIZE:
            Count(b, s.immobilizeCount);
            break;
        case StatType::MUTE_ATTACK:
            Count(b, s.muteAttackCount);
            break;
        case StatType::SHIELDED:
            Count(b, s.shieldedCount);
            break;
        case StatType::CRITICAL_RATE:
            Mod(b, s.modCRITRATE, s.CRITRATE());
            break;
        case StatType::MUTE_SKILL:
            Count(b, s.muteSkillCount);
            break;
        case StatType::ACCURACY:
            Mod(b, s.modACCURACY, s.ACCURACY());
            break;
        case StatType::CHARGED:
            Count(b, s.chargedCount);
            break;
        case StatType::MELEE_KNOCKBACK_POWER:
            Mod(b, s.modMKB, s.MKB());
            break;
        case StatType::MELEE_KNOCKBACK_RESIST:
            Mod(b, s.modMKBR, s.MKBR());
            break;
        case StatType::RANGE_KNOCKBACK_POWER:
            Mod(b, s.modRKB, s.RKB());
            break;
        case StatType::RANGE_KNOCKBACK_RESIST:
            Mod(b, s.modRKBR, s.RKBR());
            break;
        case StatType::DODGE:
            Mod(b, s.modDODGE, s.DODGE());
            break;
        case StatType::GOLD_GAIN:
            Mod(b, s.modGoldGain, s.GOLDGAIN());
            break;
        case StatType::ITEM_FIND:
            Mod(b, s.modItemFind, s.ItemFind());
            break;
        case StatType::DISABLE_ATTACK_ANIM:
            Count(b, s.disableAttackAnimCount);
            break;
        case StatType::BLOCK_REDUCTION:
            Mod(b, s.modBlockReductionRate, s.BlockReductionRate());
            break;
        case StatType::RANGE_PHYSICAL_DEF:
            Mod(b, s.modRDEF, s.RDEF());
            break;
        case StatType::RANGE_MAGICAL_DEF:
            // Unlike the MAG_DEF case, MULTIPLY here scales the whole RMDEF() figure.
            Mod(b, s.modRMDEF, s.RMDEF());
            break;
        case StatType::BONUS_DAMAGE_IF_OPPONENT_STUNNED:
            Mod(b, s.modBonusDamageIfOpponentStunned, s.BonusDamageIfOpponentStunned());
            break;
        case StatType::CHARGE_DURATION_MTP:
            Mod(b, s.modChargeDurationMtp, s.ChargeDurationMtp());
            break;
        case StatType::SHIELD_DURATION_MTP:
            Mod(b, s.modShieldDurationMtp, s.ShieldDurationMtp());
            break;
        case StatType::POTION_DURATION_MTP:
            Mod(b, s.modPotionDurationMtp, s.PotionDurationMtp());
            break;
        case StatType::COIN_GAINED:
            Count(b, s.modCoin);
            break;
        case StatType::SOUL_MARKED:
            break;
        case StatType::CRITICAL_DAMAGE:
            Mod(b, s.modCRITDMG, s.CRITDMG());
            break;
        case StatType::POISON_MARKED:
            break;
        case StatType::SOFT_SHIELDED:
            Count(b, s.softShieldCount);
            break;
    }
}

}  // namespace

std::shared_ptr<CharData::Stat> UpdateProcessedCharStats(
    const CharData::Stat& charStats, const std::vector<std::shared_ptr<StatBuffInfo>>& statBuffs) {
    // Apply assigns only number fields of the clone, so a shallow copy is enough to keep charStats
    // intact. Null buffs are skipped, and an empty list yields a plain copy. Order example for the
    // speed factor: from 1, adding 0.5 and then doubling gives 3, while doubling first gives 2.5.
    std::shared_ptr<CharData::Stat> copy = charStats.Clone();
    for (const std::shared_ptr<StatBuffInfo>& buff : statBuffs)
        if (buff) Apply(*copy, *buff);
    return copy;
}

}  // namespace ScHelper
