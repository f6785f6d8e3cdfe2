// The stat block's file fields, in the catalogue's order. Caches and the fixed bases are not
// stored (a block read from the file fills its caches on first use); the run-time fields that
// the file never carries are declared transient so the list reads as the whole record.
#include "game/playerdata/CharData.h"
#include "game/playerdata/StatData.h"

// The layer fields and acquiredStatPlus depend on each other, so they are stored together.
// AddStatPlus keeps a running sum in the list and writes that sum over the layer. If a block came
// back with modATK at 5 but an empty list, adding 3 would start a new entry at 0, reach 3 and
// write 3 to the layer instead of 8. RemoveStatPlus would find no entry and leave the 5 in place.
// The transient _multiEXP is written as the EXP_Multi sum plus one, so a sum of 0.5 gives 1.5,
// while modEXP takes its sum unchanged and is stored.
ENGINE_FIELDS_DEFINE(
    CharData::Stat,
    ENGINE_FIELD(name) ENGINE_FIELD(nameIsCorrect) ENGINE_FIELD(displayName) ENGINE_FIELD(
        hiddenName) ENGINE_FIELD(attackType) ENGINE_FIELD(exp) ENGINE_FIELD(coin) ENGINE_FIELD(modCoin)
        ENGINE_FIELD(tag) ENGINE_FIELD(modEXP) ENGINE_FIELD_TRANSIENT(_multiEXP) ENGINE_FIELD(
            hpIsFull) ENGINE_FIELD_TRANSIENT(_HP) ENGINE_FIELD(LEVEL) ENGINE_FIELD(armourBreakPoint)
            ENGINE_FIELD(isPlayer) ENGINE_FIELD_TRANSIENT(_proEndure) ENGINE_FIELD(undying) ENGINE_FIELD(
                unstoppable) ENGINE_FIELD(reflect) ENGINE_FIELD(barrier) ENGINE_FIELD(barrierAbsorb)
                ENGINE_FIELD(immobilizeCount) ENGINE_FIELD(muteAttackCount) ENGINE_FIELD(
                    muteSkillCount) ENGINE_FIELD(chargedCount) ENGINE_FIELD(shieldedCount)
                    ENGINE_FIELD(softShieldCount) ENGINE_FIELD(disableAttackAnimCount) ENGINE_FIELD_TRANSIENT(
                        modInvincible) ENGINE_FIELD(invincible) ENGINE_FIELD(stats) ENGINE_FIELD(baseStats)
                        ENGINE_FIELD(statsChanged) ENGINE_FIELD(modSTR) ENGINE_FIELD(multiSTR) ENGINE_FIELD(
                            addSTR) ENGINE_FIELD(modAGI) ENGINE_FIELD(multiAGI) ENGINE_FIELD(addAGI)
                            ENGINE_FIELD(modINT) ENGINE_FIELD(multiINT) ENGINE_FIELD(addINT) ENGINE_FIELD(
                                modVIT) ENGINE_FIELD(multiVIT) ENGINE_FIELD(addVIT) ENGINE_FIELD(modATK)
                                ENGINE_FIELD(multiATK) ENGINE_FIELD(weaponMultiATK) ENGINE_FIELD(
                                    attackMultiplier) ENGINE_FIELD(addATK) ENGINE_FIELD(modMATK)
                                    ENGINE_FIELD(multiMATK) ENGINE_FIELD(modRATK) ENGINE_FIELD(
                                        multiRATK) ENGINE_FIELD(modRMATK) ENGINE_FIELD(multiRMATK)
                                        ENGINE_FIELD(modDEF) ENGINE_FIELD(multiDEF) ENGINE_FIELD(
                                            modMDEF) ENGINE_FIELD(multiMDEF) ENGINE_FIELD(modRDEF)
                                            ENGINE_FIELD(multiRDEF) ENGINE_FIELD(modRMDEF) ENGINE_FIELD(
                                                multiRMDEF) ENGINE_FIELD(modMKB) ENGINE_FIELD(multiMKB) ENGINE_FIELD(modRKB)
                                                ENGINE_FIELD(multiRKB) ENGINE_FIELD(modMKBR) ENGINE_FIELD(multiMKBR) ENGINE_FIELD(
                                                    modRKBR) ENGINE_FIELD(multiRKBR) ENGINE_FIELD(modMAXHP) ENGINE_FIELD(multiMAXHP)
                                                    ENGINE_FIELD(modMVSPD) ENGINE_FIELD(mtpMVSPDSkill) ENGINE_FIELD(
                                                        mtpMVSPDWeapon) ENGINE_FIELD(multiMVSPD) ENGINE_FIELD(potionMVSPD)
                                                        ENGINE_FIELD(modRACD) ENGINE_FIELD(multiRACD) ENGINE_FIELD(
                                                            modACCURACY) ENGINE_FIELD(multiACCURACY)
                                                            ENGINE_FIELD(modCRITRATE) ENGINE_FIELD(multiCRITRATE) ENGINE_FIELD(
                                                                modCRITDMG) ENGINE_FIELD(multiCRITDMG) ENGINE_FIELD(modDODGE)
                                                                ENGINE_FIELD(multiDODGE) ENGINE_FIELD(dodgeMultiplier) ENGINE_FIELD(
                                                                    modADEF) ENGINE_FIELD(multiADEF) ENGINE_FIELD(defenseMultiplier)
                                                                    ENGINE_FIELD(modARDEF) ENGINE_FIELD(
                                                                        multiARDEF) ENGINE_FIELD(modAMDEF)
                                                                        ENGINE_FIELD(multiAMDEF) ENGINE_FIELD(modARMDEF) ENGINE_FIELD(
                                                                            multiARMDEF) ENGINE_FIELD(modABP)
                                                                            ENGINE_FIELD(multiABP) ENGINE_FIELD(modHpUp) ENGINE_FIELD(
                                                                                modHpRegen) ENGINE_FIELD(multiHpRegen)
                                                                                ENGINE_FIELD(modHpRegenRate) ENGINE_FIELD(
                                                                                    multiHpRegenRate) ENGINE_FIELD(modLifesteal)
                                                                                    ENGINE_FIELD(multiLifesteal) ENGINE_FIELD(
                                                                                        modGoldGain) ENGINE_FIELD(multiGoldGain)
                                                                                        ENGINE_FIELD(modItemFind) ENGINE_FIELD(
                                                                                            multiItemFind) ENGINE_FIELD(modArmourBreak)
                                                                                            ENGINE_FIELD(multiArmourBreak) ENGINE_FIELD(
                                                                                                modHpDeplete) ENGINE_FIELD(modHpDepleteRate)
                                                                                                ENGINE_FIELD(modBlockReductionRate) ENGINE_FIELD(
                                                                                                    modBonusDamageIfOpponentStunned)
                                                                                                    ENGINE_FIELD(
                                                                                                        modChargeDurationMtp)
                                                                                                        ENGINE_FIELD(
                                                                                                            modShieldDurationMtp)
                                                                                                            ENGINE_FIELD(
                                                                                                                modPotionDurationMtp)
                                                                                                                ENGINE_FIELD_TRANSIENT(
                                                                                                                    depleteTimer)
                                                                                                                    ENGINE_FIELD(
                                                                                                                        acquiredStatPlus))
