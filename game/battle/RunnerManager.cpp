/*
 * Resolves one melee contact between the knight and an enemy from start to finish, turning both
 * units' stat blocks into damage records, lost hit points, ailments and knockback. Collided drives
 * the exchange; the local helpers give it stats, rolls, particles and sounds, while DoDmgToEnemy
 * and GetEnemyDmgInfo settle one blow of the knight. Nothing is kept between calls: what passes
 * from step to step is the enemy blow's record, the stun and dodge flags and the handles to both
 * units. The enemy's handle is looked up again after steps that run other code, because the enemy
 * may be gone by then.
 */
#include "game/battle/RunnerManager.h"

#include "game/frame/ScHelper.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "game/battle/AilmentController.h"
#include "game/battle/DamageRoll.h"
#include "game/battle/EnemyController.h"
#include "game/battle/IUnitWithHealth.h"
#include "game/battle/IUnitWithStatBuffs.h"
#include "game/battle/IUnitWithWeapon.h"
#include "game/battle/KnockbackInfo.h"
#include "game/battle/PlayerController.h"
#include "game/battle/RunnerController.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/Ailment.h"
#include "game/presentation/effects/ParticleController.h"

namespace {

/// The enemy's processed block: through its stat interface when it has one, else its own block.
std::shared_ptr<CharData::Stat> EnemyStats(EnemyController& enemy) {
    // An interface that returns no block falls through to charStats, so the result is null only
    // when that is null too.
    if (auto* buffs = enemy.GetComponent<IUnitWithStatBuffs>())
        if (auto stats = buffs->GetCharStat()) return stats;
    return enemy.charStats;
}

// A unit with the stat interface answers for itself and charStats is not consulted. Without the
// interface a missing block counts as not shielded.
bool EnemyHasShielded(EnemyController& enemy) {
    if (auto* buffs = enemy.GetComponent<IUnitWithStatBuffs>()) return buffs->HasShielded();
    auto stats = enemy.charStats;
    return stats && stats->shieldedCount > 0;
}

/// A contact's roll: never ranged, and the record says so whatever the before chain set.
void RollContact(CharData::Stat* victim, CharData::Stat* attacker, float multi, bool pierce, DamageInfo& d) {
    DamageRoll::CopyRoll(DamageRoll::Roll(victim, attacker, multi, false, pierce), d);
    d.isRangeAtk = false;
}

// Silent when there is no main game object, so a contact can still be resolved without one.
void Sound(const char* id) {
    if (MainController* main = CachedObject::MAIN_GAME()) main->PlayAudio(id, true);
}

// Charge is tested before the shield, so a knight who is both charged and shielded shows and
// sounds the charge hit.
void ContactEffect(PlayerController& knight) {
    engine::Transform* under = knight.transform();
    if (knight.IsCharged()) {
        ParticleController::Spawn(ParticleController::Type::ChargeHit, false, RunnerManager::PARTICLE_POS,
                                  under);
        Sound(RunnerManager::COLLISION_HIT_SKILL_CHARGE);
    } else if (knight.IsShielded()) {
        // NONE means there is no aura to take a colour from, so that branch spawns the particle
        // without passing colours.
        const ParticleType aura = knight.GetShieldParticleType();
        if (aura != ParticleType::NONE)
            ParticleController::Spawn(ParticleController::Type::ShieldUpHit, false,
                                      RunnerManager::PARTICLE_POS, RunnerManager::GetShieldUpStartColor(aura),
                                      engine::Color::white(), under);
        else
            ParticleController::Spawn(ParticleController::Type::ShieldUpHit, false,
                                      RunnerManager::PARTICLE_POS, under);
        Sound(RunnerManager::COLLISION_BLOCK_PHYSICAL);
    } else {
        ParticleController::Spawn(ParticleController::Type::HitMelee, false, RunnerManager::PARTICLE_POS,
                                  under);
        Sound(RunnerManager::COLLISION_HIT_PHYSICAL_DEFAULT);
    }
}

}  // namespace

engine::Color RunnerManager::GetShieldUpStartColor(ParticleType type) {
    // Channels are written as 0 to 255 and scaled to 0 to 1, so an alpha of 96 becomes about 0.38.
    const auto c = [](float r, float g, float b, float a) {
        return engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    };
    switch (type) {
        case ParticleType::BLOCK_BUFF:
            return c(199, 61, 255, 255);
        case ParticleType::FORTRESS:
            return c(86, 194, 228, 255);
        case ParticleType::RETURN_DMG:
            return c(178, 255, 254, 96);
        case ParticleType::BLOCK_HEAL:
            return c(57, 181, 74, 255);
        case ParticleType::SHIELD_STUN:
            return c(255, 179, 43, 225);
        case ParticleType::SHIELD_DODGE_BUFF:
            return c(64, 255, 215, 30);
        case ParticleType::MDEF_MAX:
            return c(64, 64, 215, 30);
        case ParticleType::CRIDMG_BUFF:
            return c(255, 115, 64, 30);
        case ParticleType::SHIELD_HEAL:
            return c(153, 255, 144, 30);
        default:
            return engine::Color::white();
    }
}

// Without a knight the record comes back as constructed, with no units and no roll, so callers get
// a non-null pointer either way.
std::shared_ptr<DamageInfo> RunnerManager::GetEnemyDmgInfo(EnemyController& enemy) {
    auto record = std::make_shared<DamageInfo>();
    PlayerController* knight = PlayerController::Instance();
    if (!knight) return record;
    record->attacker = engine::Ref<engine::Transform>(knight->transform());
    record->victim = engine::Ref<engine::Transform>(enemy.transform());
    // Both blocks are asked for again on each blow, so a later blow is rolled on what the units
    // report after the earlier one.
    auto victim = EnemyStats(enemy);
    auto attacker = knight->ProcessedCharStats();
    RollContact(victim.get(), attacker.get(), 1.0f, knight->weaponInfo.isPierceArmor, *record);
    return record;
}

// Start a series with true and feed each result into the next call. Blows that are dodged, landed,
// dodged give true, false, false: one landed blow keeps the answer false.
bool RunnerManager::DoDmgToEnemy(EnemyController& enemy, bool isEnemyDodged) {
    std::shared_ptr<DamageInfo> record = GetEnemyDmgInfo(enemy);
    // An enemy without the health interface loses nothing here, but its blow is still rolled,
    // logged and counted for the dodge result.
    if (auto* health = enemy.GetComponent<IUnitWithHealth>()) health->DecrementHP(*record);
    ScHelper::ShowConsoleLog(*record);
    return isEnemyDodged && record->isDodged;
}

// The knight comes from PlayerController::Instance(), not from player. Both runners get their
// knockback event first, even when the exchange then ends for lack of a knight or an enemy
// component.
void RunnerManager::Collided(RunnerController& player, RunnerController& enemyRunner) {
    // Handlers and chains may take the enemy away: hold everything by handle.
    engine::Ref<RunnerController> e(&enemyRunner);
    engine::Ref<RunnerController> p(&player);
    player.SendKnockbackEvent();
    if (RunnerController* still = e.get()) still->SendKnockbackEvent();

    PlayerController* knight = PlayerController::Instance();
    RunnerController* er = e.get();
    EnemyController* enemyComp = er ? er->enemyComp() : nullptr;
    if (!knight || !enemyComp) return;
    engine::Ref<PlayerController> knightRef(knight);
    engine::Ref<EnemyController> enemyRef(enemyComp);

    ContactEffect(*knight);

    // Decided before any damage, because the steps below can change the enemy's state or the
    // knight's charge. The same answer later picks the stun branch, fills the knockback info and
    // sets the enemy's final state.
    const bool stun = enemyComp->CurState() == EnemyController::State::ShieldUp && knight->IsCharged();

    auto knightStats = knight->ProcessedCharStats();
    float multiplier = 1.0f;
    bool shielded = false;
    // A raised shield or a shieldedCount above zero is enough to block. A reduction rate of 0.3
    // gives a multiplier of 0.7; without stats it stays 1.0, yet the hit is still marked as
    // shielded.
    if (knight->IsShielded() || (knightStats && knightStats->shieldedCount > 0)) {
        multiplier = 1.0f - (knightStats ? knightStats->BlockReductionRate() : 0.0f);
        shielded = true;
    }
    // Read ahead of the before chain, so mute and block are judged as they stood at contact, while
    // the roll uses blocks fetched afterwards.
    auto enemyStats = EnemyStats(*enemyComp);
    // A muted enemy's hit still carries the minimum of 1.
    if (enemyStats && enemyStats->muteAttackCount >= 1) multiplier = 0.0f;

    auto record = std::make_shared<DamageInfo>();
    // Both units are filled in before the before chain runs, since its handlers are given this
    // record.
    record->attacker = engine::Ref<engine::Transform>(enemyComp->transform());
    record->victim = engine::Ref<engine::Transform>(knight->transform());
    knight->OnBeforeReceivedDamage(*record);

    // The before chain may have changed either block: roll on what they are now.
    knightStats = knight->ProcessedCharStats();
    // If the chain took the enemy away, the block fetched earlier is kept and the blow is still
    // rolled on it.
    if (EnemyController* en = enemyRef.get()) enemyStats = EnemyStats(*en);
    RollContact(knightStats.get(), enemyStats.get(), multiplier, false, *record);
    // Written after the roll, so the decision made at contact is the one the record carries.
    record->isVictimShielded = shielded;
    const bool knightDodged = record->isDodged;

    knight->DecrementHP(*record);
    ScHelper::ShowConsoleLog(*record);
    if (!knightDodged)
        if (EnemyController* en = enemyRef.get())
            if (auto* weapon = en->GetComponent<IUnitWithWeapon>()) weapon->FireAttackOpponent(*record);

    // The damage and the enemy's attack chain may have removed the knight, so the handle is
    // checked before going on.
    if (!knightRef) return;
    if (stun) {
        if (AilmentController* a = knight->ailment()) a->InflictAilment(Ailment(Ailment::Type::Stun, 1.0f));
        knight->setIsCharged(false);
    } else if (EnemyController* en = enemyRef.get()) {
        // An unarmed knight strikes once; a weapon gives hitCount, or chargeHitCount while
        // charged. The number is fixed before the first blow lands.
        int blows = 1;
        if (knight->weaponInfo.weaponType != WeaponType::NONE)
            blows = knight->IsCharged() ? knight->weaponInfo.chargeHitCount : knight->weaponInfo.hitCount;
        // No blow at all counts as all dodged.
        bool allDodged = true;
        // Each blow has its own record and roll. If one removes the enemy, the rest are dropped
        // and allDodged keeps the result so far.
        for (int i = 0; i < blows; ++i) {
            EnemyController* target = enemyRef.get();
            if (!target) break;
            allDodged = DoDmgToEnemy(*target, allDodged);
        }
        en = enemyRef.get();
        if (en && knightRef) {
            // Defeated, idle and shielded enemies keep their state. The push below does not depend
            // on this and is called for them as well.
            const EnemyController::State state = en->CurState();
            if (state != EnemyController::State::Defeated && state != EnemyController::State::Idle &&
                !EnemyHasShielded(*en))
                en->setCurState(EnemyController::State::Knockback);
            auto stats = EnemyStats(*en);
            // With a knockback of 10, every blow dodged and an MKBR of 2, the base is 5 and the
            // push 3. A shieldedCount above zero makes the base 0, and the floor at 0 keeps
            // resistance from turning the push negative.
            const float k = knight->Knockback();
            const float base = (stats && stats->shieldedCount > 0) ? 0.0f : (allDodged ? k * 0.5f : k);
            const float amount = std::max(base - (stats ? stats->MKBR() : 0.0f), 0.0f);
            if (RunnerController* target = e.get()) target->Knockback(amount, false, false);
            InventoryController* inv = knight->inventory();
            // The weapon's ailments do not depend on allDodged. An enemy without an ailment
            // controller is given one here, so it can receive them too.
            if (inv && inv->weaponAilments) {
                AilmentController* a = en->GetComponent<AilmentController>();
                if (!a) a = en->gameObject()->AddComponent<AilmentController>();
                a->InflictAilments(inv->weaponAilments);
            }
        }
    }

    if (!knightRef) return;
    EnemyController* attacker = enemyRef.get();
    // Must run before the state is read, as that state decides whether the knight is pushed. The
    // attacker is null when the enemy is gone.
    knight->PreKnockback(attacker, *record);
    if (knight->CurState() == PlayerController::State::KNOCKBACK) {
        auto stats = attacker ? EnemyStats(*attacker) : nullptr;
        auto kStats = knight->ProcessedCharStats();
        KnockbackInfo info;
        // True only for a raised shield that met a charge; an enemy in ShieldUp against an
        // uncharged knight leaves it false.
        info.isAttackerShield = stun;
        info.isAttackerBuffShield = stats && stats->shieldedCount > 0;
        info.isVictimCharged = knight->IsCharged();
        info.isVictimShield = knight->IsShielded();
        info.attackerKnockbackPower = attacker ? attacker->knockback() : 0.0f;
        info.victimKnockbackResist = kStats ? kStats->MKBR() : 0.0f;
        info.isAttackerRangeAtk = false;
        info.isVictimDead = knight->GetHp() <= 0.0f;
        info.isVictimDodged = knightDodged;
        RunnerController::KnockbackPlayer(info);
    }
    if (stun)
        if (EnemyController* en = enemyRef.get()) en->setCurState(EnemyController::State::Run);
}
