/*
 * Runs a spell's fragments as one unit: an activation starts the active ones as routines and
 * listens for their reports, and the report that completes the count, or an early stop, raises the
 * done event with the cast record. The running list pairs a fragment with its routine handle, so a
 * stop ends just what this effect started. The stat-bonus variant fills its buffs from a list of
 * bonuses.
 */
#include "game/skills/SpellEffect.h"

#include "engine/core/GameObject.h"
#include "engine/registry/Instantiate.h"

#include <optional>

const std::vector<engine::Ref<MagicFragment>>& SpellEffect::MagicFragments() {
    // The search runs once per object; fragments added after the first read are not picked up.
    if (!gathered_) {
        gathered_ = true;
        _magicFragments.clear();
        for (MagicFragment* f : GetComponentsInChildren<MagicFragment>(false))
            _magicFragments.emplace_back(f);
    }
    return _magicFragments;
}

void SpellEffect::Activate(std::shared_ptr<CastSpellInfo> info) {
    castSpellInfo = info;
    magicFragmentActivateCount = 0;
    running_.clear();
    const auto fragments = MagicFragments();
    for (const auto& f : fragments) {
        MagicFragment* fragment = f.get();
        if (!fragment) continue;
        // The same effect can be activated again, so the old listener goes first; a second one
        // would count each report twice.
        fragment->onActivatedDone.RemoveListener(this, &SpellEffect::OnActivatedDone);
        fragment->onActivatedDone.AddListener(this, &SpellEffect::OnActivatedDone);
        if (!fragment->gameObject()->activeInHierarchy()) continue;
        // Kept per fragment: Deactivate stops this routine, the fragment's "Activate".
        engine::RoutineHandle h = fragment->StartRoutine(fragment->Activate(info));
        running_.emplace_back(f, h);
    }
}

void SpellEffect::OnActivatedDone(MagicFragment* magicFragment) {
    if (magicFragment) magicFragment->onActivatedDone.RemoveListener(this, &SpellEffect::OnActivatedDone);
    ++magicFragmentActivateCount;
    // With three gathered fragments the third report raises the event.
    if (magicFragmentActivateCount == static_cast<int>(MagicFragments().size()))
        onSpellEffectDone.Invoke(castSpellInfo, this);
}

void SpellEffect::Deactivate() {
    for (const auto& f : MagicFragments()) {
        MagicFragment* fragment = f.get();
        if (!fragment) continue;
        fragment->onActivatedDone.RemoveListener(this, &SpellEffect::OnActivatedDone);
        for (const auto& [who, handle] : running_)
            if (who == f) fragment->StopRoutine(handle);
        fragment->RevertStatus();
    }
    // Cleared before the event, so listeners find no routine still listed as running.
    running_.clear();
    onSpellEffectDone.Invoke(castSpellInfo, this);
}

void SpellEffect_StatBonus::AssignStatBonuses(const std::vector<StatData::ValuePlus>& statBonuses) {
    Buff_Stat* own = buffStat.get();
    if (!own) return;
    for (std::size_t i = 0; i < statBonuses.size(); ++i) {
        Buff_Stat* target = own;
        // The first bonus fills the template's buff and each later one a copy, so three bonuses
        // give the buff plus two copies.
        if (i > 0) target = engine::Instantiate(own, gameObject());
        if (!target) continue;
        const StatData::ValuePlus& bonus = statBonuses[i];
        if (std::optional<CharData::Stat::Type> type = CharData::Stat::ParseTypeOrLog(bonus.typeID))
            target->statType = *type;
        target->value = bonus.value;
        target->duration = bonus.duration;
        target->isPercent = bonus.plusType == PlusType::Multiply;
    }
}
