/*
 * Timed changes to a target's stat block. Each Activate keeps the cast record, applies its change,
 * waits out the duration, reverts and then reports done. RevertStatus may also be called early: it
 * drops the record, which turns a later call into a no-op. Without a target the wait and the
 * report still happen.
 */
#include "game/skills/Barrier.h"

#include "game/frame/Yielders.h"

engine::Routine Barrier::Activate(std::shared_ptr<CastSpellInfo> info) {
    castSpellInfo = info;
    if (auto stats = info ? info->TargetStats() : nullptr) {
        // Assigned, not added: a new barrier replaces the values already on the target.
        stats->barrier = hit;
        stats->barrierAbsorb = absorb;
        stats->statsChanged = true;
    }
    co_await Yielders::Get(duration);
    RevertStatus();
    onActivatedDone.Invoke(this);
}

void Barrier::RevertStatus() {
    if (!castSpellInfo) return;
    if (auto stats = castSpellInfo->TargetStats()) {
        stats->barrier = 0;
        stats->barrierAbsorb = 0.0f;
        stats->statsChanged = true;
    }
    castSpellInfo.reset();
}

engine::Routine FlagFragment::Activate(std::shared_ptr<CastSpellInfo> info) {
    castSpellInfo = info;
    if (auto stats = info ? info->TargetStats() : nullptr) {
        // Flag returns a reference into the stat block, so the subclass picks which field this
        // writes.
        Flag(*stats) = true;
        stats->statsChanged = true;
    }
    co_await Yielders::Get(duration);
    RevertStatus();
    onActivatedDone.Invoke(this);
}

void FlagFragment::RevertStatus() {
    if (!castSpellInfo) return;
    if (auto stats = castSpellInfo->TargetStats()) {
        Flag(*stats) = false;
        stats->statsChanged = true;
    }
    castSpellInfo.reset();
}

engine::Routine Regen::Activate(std::shared_ptr<CastSpellInfo> info) {
    castSpellInfo = info;
    if (auto stats = info ? info->TargetStats() : nullptr) {
        stats->modHpRegen += regenValue;
        stats->modHpRegenRate += regenRate;
        stats->statsChanged = true;
    }
    co_await Yielders::Get(duration);
    RevertStatus();
    onActivatedDone.Invoke(this);
}

void Regen::RevertStatus() {
    if (!castSpellInfo) return;
    if (auto stats = castSpellInfo->TargetStats()) {
        // Takes back exactly what Activate added, so other bonuses survive: 2 raised by 3 to 5
        // returns to 2. The fragment's values must not change while it runs, and a second
        // subtraction is prevented by the dropped record.
        stats->modHpRegen -= regenValue;
        stats->modHpRegenRate -= regenRate;
        stats->statsChanged = true;
    }
    castSpellInfo.reset();
}
