/*
 * Turns ingredients into potion levels, and levels into heal, cooldown and effect figures. Upgrade
 * adds experience to a track, compares it with the need from GetNeededExp and raises a level; the
 * figure methods then pass the levels to the bound catalogue item. Without that item the figures
 * are zero or empty.
 */
#include "game/playerdata/PotionSave.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/frame/Misc.h"

PotionSave::PotionSave(ItemData::ItemPtr item) : potionItem(std::move(item)) {
    if (potionItem) potionID = potionItem->id;
}

void PotionSave::SetLevel(std::size_t i, int v) {
    // Must run before the index is used, as a loaded array may be short: levels {3} becomes {3, 1,
    // 1}.
    FixArrays();
    if (levels[i] != v) levels[i] = v;
}

void PotionSave::FixArrays() {
    experiences.resize(kTracks, 0.0f);
    levels.resize(kTracks, 1);
}

int PotionSave::GetNeededExp(std::string_view affectType) const {
    if (!potionItem) return 0;
    const auto& s = potionItem->potionSetting;
    float base = 0.0f, inc = 0.0f;
    int level = 0;
    if (affectType == "healing") {
        base = s.baseHealExp, inc = s.baseHealExpInc, level = level_healing();
    } else if (affectType == "cooldown") {
        base = s.baseCooldownExp, inc = s.baseCooldownExpInc, level = level_cooldown();
    } else if (affectType == "effect") {
        base = s.baseEffectExp, inc = s.baseEffectExpInc, level = level_effect();
    } else {
        return 0;
    }
    // Each level multiplies the base by 1 + inc: base 100 with inc 0.5 needs 150 at level 1 and
    // 225 at level 2.
    float need = base;
    for (int l = 0; l < level; ++l) need *= (1.0f + inc);
    // 2147483520 is the largest float below 2^31, so the final cast stays in range; NaN and
    // infinities return the maximum.
    float up = std::ceil(need);
    // A catalogue value out of range must not wrap into a negative need.
    if (!std::isfinite(up) || up >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (up <= -2147483520.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(up);
}

// The index picks the experience entry, but the ingredient's affect type picks the need and the
// level, so callers must pass a matching pair.
UpgradeResult PotionSave::Upgrade(int index, const ItemData::Item::UpgradeByItem* item) {
    UpgradeResult result;
    if (!item) return result;
    FixArrays();
    if (index < 0 || static_cast<std::size_t>(index) >= kTracks) {
        engine::Log::Errorf("PotionSave.Upgrade: track {} does not exist", index);
        return result;
    }
    auto type = item->affectType();
    std::string affect = type ? *type : std::string();
    int need = GetNeededExp(affect);
    float perc = std::nearbyint(item->doubleRate * 100.0f);  // halves to even
    int percInt = perc >= 100.0f ? 100 : (perc <= 0.0f ? 0 : static_cast<int>(perc));
    result.critical = Misc::GetChanceByPercentage(percInt);
    experiences[static_cast<std::size_t>(index)] +=
        result.critical ? item->expAmount * 2.0f : item->expAmount;
    float& exp = experiences[static_cast<std::size_t>(index)];
    // With a need of 150, 140 held plus a critical 10 makes 160: one level is gained and 10 stays.
    if (!affect.empty() && exp >= static_cast<float>(need)) {
        exp -= static_cast<float>(need);
        if (affect == "healing")
            setLevel_healing(level_healing() + 1);
        else if (affect == "cooldown")
            setLevel_cooldown(level_cooldown() + 1);
        else if (affect == "effect")
            setLevel_effect(level_effect() + 1);
        result.upgraded = true;
    }
    return result;
}

float PotionSave::healing() const {
    return potionItem ? potionItem->potionHeal(level_healing()) : 0.0f;
}

float PotionSave::cooldown() const {
    if (!potionItem) return 0.0f;
    const auto& s = potionItem->potionSetting;
    float cd = potionItem->potionCooldown(level_cooldown());
    // The healing level, not the cooldown level, scales this surcharge: 10 with an increment of
    // 0.5 at healing level 3 becomes 11.5, before the minCooldown floor.
    if (s.cooldownInc > 0.0f) cd += s.cooldownInc * static_cast<float>(level_healing());
    return cd < s.minCooldown ? s.minCooldown : cd;
}

std::vector<StatData::ValuePlus> PotionSave::effects() const {
    return potionItem ? potionItem->potionEffects(level_effect()) : std::vector<StatData::ValuePlus>{};
}
