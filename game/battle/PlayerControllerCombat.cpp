// The knight's side of combat: his answers through the three unit interfaces, the knockback
// decision after a blow, and the charge and shield flags as combat sees them.
#include <algorithm>

#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/frame/MainController.h"


float PlayerController::GetHp() {
    const auto& stats = charStats();
    return stats ? stats->HP() : 0.0f;
}

float PlayerController::GetMaxHp() {
    const auto& stats = charStats();
    return stats ? stats->MAXHP() : 0.0f;
}

void PlayerController::DecrementHP(DamageInfo& dmgInfo) {
    if (curState_ == State::DEFEATED) return;
    // Read before the text: nothing the text does may change what is applied.
    const float damage = dmgInfo.damage;
    if (MainController* main = MAIN_GAME())
        if (auto processed = ProcessedCharStats()) main->ShowBattleDamageVisual(*processed, false, dmgInfo);
    if (isImmortal) return;
    // A light melee blow still lands when dodged; a dodged shot never does.
    const bool avoided = dmgInfo.isRangeAtk ? dmgInfo.isDodged : (dmgInfo.isDodged && damage >= 2.0f);
    if (!avoided)
        if (const auto& stats = charStats()) stats->Attacked(damage, 1);
    OnReceivedDamage(dmgInfo);
}

bool PlayerController::IsEventHappening() {
    return curState_ == State::GET_UP || curState_ == State::IDLE || curState_ == State::DEFEATED ||
           curState_ == State::VICTORY;
}

void PlayerController::AddStatBuff(std::shared_ptr<StatBuffInfo> statBuffInfo) {
    if (const auto& stats = charStats()) stats->statsChanged = true;
    statBuffs.push_back(std::move(statBuffInfo));
}

void PlayerController::RemoveStatBuff(const std::shared_ptr<StatBuffInfo>& statBuffInfo) {
    if (const auto& stats = charStats()) stats->statsChanged = true;
    auto it = std::find(statBuffs.begin(), statBuffs.end(), statBuffInfo);
    if (it != statBuffs.end()) statBuffs.erase(it);
}

std::shared_ptr<CharData::Stat> PlayerController::GetCharStat() {
    return ProcessedCharStats();
}

bool PlayerController::HasShielded() {
    if (_isShielded) return true;
    auto stats = ProcessedCharStats();
    return stats && stats->shieldedCount > 0;
}

bool PlayerController::IsUnitKnockback() {
    return curState_ == State::KNOCKBACK;
}

float PlayerController::GetWeaponDamage() {
    auto stats = ProcessedCharStats();
    return stats ? stats->ATK() : 0.0f;
}

void PlayerController::PreKnockback(EnemyController* attacker, DamageInfo& dmgInfo) {
    const bool ranged = dmgInfo.isRangeAtk;
    const EnemyController::State attackerState =
        attacker ? attacker->CurState() : EnemyController::State::Run;
    // A blow from an enemy already down only counts when it finished the knight.
    if (!ranged && attacker && attackerState == EnemyController::State::Defeated && !IsDead()) return;
    const std::shared_ptr<CharData::Stat> attackerStats = attacker ? attacker->charStats : nullptr;
    if (ShouldKb(dmgInfo.isDodged, dmgInfo.damage, ranged, _isShielded, IsDead(), attackerStats) ||
        (attacker && attackerState == EnemyController::State::ShieldUp))
        setCurState(State::KNOCKBACK);
    OnPreKnockback.Invoke();
}

bool PlayerController::ShouldKb(bool dodge, float damage, bool isRangeAtk, bool isShielded, bool isDead,
                                const std::shared_ptr<CharData::Stat>& attackerCharStats) {
    if (isDead) return true;
    const int shielded = attackerCharStats ? attackerCharStats->shieldedCount : 0;
    const int softShield = attackerCharStats ? attackerCharStats->softShieldCount : 0;
    if (damage <= 1.0f && shielded == 0) return false;
    if (isRangeAtk) return !isShielded && !(_isCharged || dodge);
    return softShield > 0 || !_isCharged || shielded > 0;
}

