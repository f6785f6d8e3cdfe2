/*
 * Decides whether a skillbook may be cast now. ShouldCastSkill is the entry point: it starts the
 * scan pause, then hands over to the subclass's CheckCastSpellCond. The two health tests share
 * CasterHealth, which keeps the unit it finds, while the distance test fetches the player anew
 * each time.
 */
#include "game/skills/SkillConditions.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/battle/IUnitWithHealth.h"
#include "game/battle/PlayerController.h"
#include "game/frame/Yielders.h"
#include "game/skills/BaseSkillbook.h"

void BaseSkillCond::Awake() {
    thisSkillbook = engine::Ref<BaseSkillbook>(GetComponent<BaseSkillbook>());
}

engine::Routine BaseSkillCond::SetCanScanToTrue() {
    canScan = false;
    co_await Yielders::Get(scanInterval);
    canScan = true;
}

bool BaseSkillCond::ShouldCastSkill(const std::shared_ptr<CastSkillInfo>& info) {
    if (!canScan) return false;
    // The pause is started before the test, so a failed test uses up the interval too. An object
    // inactive in the hierarchy starts no routine, and its window stays open.
    if (gameObject()->activeInHierarchy()) StartRoutine(SetCanScanToTrue());
    return CheckCastSpellCond(info);
}

namespace {
// The caster's health interface, looked up on the first test; null when it has none.
IUnitWithHealth* CasterHealth(UnitRef<IUnitWithHealth>& unit, const std::shared_ptr<CastSkillInfo>& info) {
    if (!unit && info) unit = UnitRef<IUnitWithHealth>::Of(info->caster.get());
    return unit.get();
}
}  // namespace

bool HpBasedSpellCond::CheckCastSpellCond(const std::shared_ptr<CastSkillInfo>& info) {
    IUnitWithHealth* health = CasterHealth(unit, info);
    if (!health) return false;
    if (initTime < 0.0f) initTime = engine::Time::time();
    const float hp = health->GetHp();
    // A reading of -1 is not taken as health; without that check it would pass as below 50. Zero
    // still counts as low.
    return hp != -1.0f && hp < lowHp;
}

bool HpPercentBasedSpellCond::CheckCastSpellCond(const std::shared_ptr<CastSkillInfo>& info) {
    IUnitWithHealth* health = CasterHealth(unit, info);
    if (!health) return false;
    if (initTime < 0.0f) initTime = engine::Time::time();
    const float hp = health->GetHp();
    const float max = health->GetMaxHp();
    // Testing max first keeps a zero maximum out of the division. With the limit at 50, 90 of 200
    // gives 45 and passes, while 100 of 200 gives exactly 50 and fails.
    return hp != -1.0f && max > 0.0f && hp / max * 100.0f < lowHpPercent;
}

bool PlayerNearSpellCond::CheckCastSpellCond(const std::shared_ptr<CastSkillInfo>& info) {
    PlayerController* knight = PlayerController::Instance();
    engine::Transform* caster = info ? info->caster.get() : nullptr;
    if (!knight || !caster) return false;
    const float dist = std::fabs(knight->transform()->position().x - caster->position().x);
    // Standing at the same x gives 0, which fails even with minDist 0.
    return minDist < dist && dist < nearDist;
}
