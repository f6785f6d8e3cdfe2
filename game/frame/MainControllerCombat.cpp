// The hit roll every blow takes and the floating text of every blow that reaches a unit.
//
// The roll draws from the shared generator in a fixed order (accuracy; then, on a hit only,
// dodge and critical), so a seeded route replays its blows exactly. A hit always carries at
// least 1 damage, even from a muted attacker or with a multiplier of 0; the dodge itself takes
// effect in the victim's DecrementHP.
#include <algorithm>
#include <memory>

#include "engine/core/Random.h"
#include "game/battle/AttackStatusController.h"
#include "game/battle/PlayerController.h"
#include "game/frame/MainController.h"
#include "game/frame/helpers/Helper.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/BaseFloatFontFactory.h"
#include "game/presentation/effects/ParticlesFactory.h"
#include "game/skills/Buff_Knockback.h"

namespace {

// Without a factory the text is silently skipped, so blows still resolve in scenes that have none.
void Float(engine::Transform* anchor, const std::string& text, FloatTextType type, bool isPlayer, int index) {
    BaseFloatFontFactory* factory = BaseFloatFontFactory::Instance();
    if (!factory) return;
    auto info = std::make_shared<FloatTextInfo>();
    info->owner = engine::Ref<engine::Transform>(anchor);
    info->text = text;
    info->floatFontType = type;
    info->isPlayer = isPlayer;
    info->damageIndex = index;
    factory->Spawn(info);
}

bool KnightBlocks(const DamageInfo& d) {
    PlayerController* knight = PlayerController::Instance();
    return knight && knight->HasShielded() && d.blockable;
}

}  // namespace

// Makes the roll and scales the damage, but applies nothing to the victim. The caller gets a
// record whose flags ShowBattleDamageVisual later reads to choose the text.
HitDamageInfo MainController::GetHitDamageInfo(CharData::Stat& victim, CharData::Stat& attacker,
                                               float attackMulti, bool isRanged, bool isPierceArmor) {
    HitDamageInfo out;
    const float accuracy = attacker.ACCURACY();
    // A miss returns the default record before any further draw, so it uses one random value where
    // a hit uses three.
    if (!(engine::Random::value() < accuracy)) return out;
    // Accuracy above the roll's need eats into dodge: dodge 1.1 against accuracy 0.9 leaves a 0.2
    // chance, while dodge 0.3 leaves none.
    const float dodgeChance = std::max(0.0f, victim.DODGE() - accuracy);
    const float r2 = engine::Random::value();
    const float r3 = engine::Random::value();
    const bool critical = r3 < attacker.CRITRATE();
    // This replaces the whole record, so the flags below must be set after it.
    out = attacker.GetHitDamageInfo(victim, attacker, isRanged, critical, isPierceArmor);
    // The floor comes after the multiplier: 40 at 0.5 gives 20, but 1 at 0.5 gives 1 and not 0.5.
    // Both damage figures are floored separately.
    out.pureDamage = std::max(out.pureDamage * attackMulti, 1.0f);
    out.damage = std::max(out.damage * attackMulti, 1.0f);
    out.isDodged = r2 < dodgeChance;
    out.isCritical = critical;
    out.accuracyPass = true;
    return out;
}

// Tests run from miss to dodge to amount, and the first match decides the text. A negative amount
// is healing, zero shows nothing, and a positive one is a blow.
void MainController::ShowBattleDamageVisual(CharData::Stat& victim, bool atkFromPlayer, const DamageInfo& d) {
    const bool victimIsKnight = victim.isPlayer;
    // Texts of blows against enemies are placed from the attacker, with the per-type offsets.
    engine::Transform* anchor = victimIsKnight ? d.victim.get() : d.attacker.get();
    if (!d.accuracyPass) {
        // A miss is styled by the side that attacked, whereas a dodge below is styled by the side
        // that was hit.
        Float(anchor, "", atkFromPlayer ? FloatTextType::MISS_PLAYER : FloatTextType::MISS_ENEMY,
              atkFromPlayer, d.damageIndex);
        return;
    }
    if (d.isDodged) {
        Float(anchor, "", victimIsKnight ? FloatTextType::DODGE_PLAYER : FloatTextType::DODGE_ENEMY,
              victimIsKnight, 0);
        return;
    }
    const float dmg = d.damage;
    if (dmg >= 0.0f && !victimIsKnight) {
        engine::Transform* attacker = d.attacker.get();
        // Records count only blows whose attacker carries the PlayerController component, so
        // damage to enemies from other sources leaves them alone.
        const bool fromKnight = attacker && attacker->gameObject()->GetComponent<PlayerController>();
        std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        if (fromKnight && slot) {
            // A critical can raise both records: with 100 and 150 stored, a critical of 180 sets
            // each to 180, while a plain 180 changes only the first.
            if (dmg > static_cast<float>(slot->highestDamage)) slot->highestDamage = Helper::Int(dmg);
            if (d.isCritical && dmg > static_cast<float>(slot->highestCritical))
                slot->highestCritical = Helper::Int(dmg);
        }
    }
    if (dmg == 0.0f) return;
    const std::string text = GetDamageText(dmg);
    if (dmg > 0.0f) {
        // Blocking is tested before critical, so a blocked critical shows the block pair and no
        // critical text, yet still shakes the camera below.
        if (victimIsKnight && KnightBlocks(d)) {
            // The factory shows the pair together.
            Float(anchor, text, FloatTextType::BLOCK_PLAYER_1, true, d.damageIndex);
            Float(anchor, text, FloatTextType::BLOCK_PLAYER_2, false, d.damageIndex);
        } else if (d.isCritical) {
            Float(anchor, text,
                  victimIsKnight ? FloatTextType::CRITICAL_PLAYER : FloatTextType::CRITICAL_ENEMY,
                  victimIsKnight, d.damageIndex);
        } else {
            Float(anchor, text,
                  victimIsKnight ? FloatTextType::NORMAL_TWEEN : FloatTextType::NORMAL_ENEMY_TWEEN,
                  victimIsKnight, d.damageIndex);
        }
        if (d.isCritical) ShakeCam(-13.0f, 1.0f);
        return;
    }
    if (!victimIsKnight) {
        Float(anchor, text, FloatTextType::HEAL_ENEMY, false, 0);
        return;
    }
    // Healing on the knight has two looks: the UGUI one spawns a particle at the anchor, the other
    // an attack-status effect that needs a live anchor for its position.
    if (d.isUGUI) {
        Float(anchor, text, FloatTextType::HEAL_PLAYER_UGUI, true, 0);
        if (ParticlesFactory* particles = ParticlesFactory::Instance())
            particles->Spawn(ParticleType::UI_HEAL, anchor, {0.0f, 10.0f, 0.0f}, false);
    } else {
        Float(anchor, text, FloatTextType::HEAL_PLAYER, true, 0);
        if (anchor)
            AttackStatusController::Spawn(AttackStatusController::Type::HEAL, anchor->position(), anchor, "",
                                          true);
    }
}

// Copies the knight's present multipliers into the buffs' shared baselines, so it must run while
// those values are unmodified. With no knight the earlier baselines stay.
void MainController::SetBattleOriVariables() {
    PlayerController* knight = PlayerController::Instance();
    if (!knight) return;
    if (const auto& stats = knight->charStats()) Buff_Knockback::oriMeleeKnockback() = stats->multiMKB;
    Buff_MoveMulti::oriMoveMulti() = knight->moveMulti;
}
