/*
 * Looks for a player controller on the target first and an enemy controller second, afresh on each
 * call, so nothing is cached.
 */
#include "game/skills/CastSpellInfo.h"

#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"

std::shared_ptr<CharData::Stat> CastSpellInfo::TargetStats() const {
    engine::Transform* t = target.get();
    if (!t) return nullptr;
    if (auto* knight = t->gameObject()->GetComponent<PlayerController>()) return knight->charStats();
    if (auto* enemy = t->gameObject()->GetComponent<EnemyController>()) return enemy->charStats;
    return nullptr;
}
