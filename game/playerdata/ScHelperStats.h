#pragma once
// The stat half of the game's static helpers: the buffed copy a unit reads every blow from.
// Buffs never touch the unit's block; each rebuild makes one shallow copy and applies the buffs
// in list order, so later buffs see the figures earlier ones changed.
#include <memory>
#include <vector>

#include "game/playerdata/CharData.h"
#include "game/playerdata/StatBuffInfo.h"

namespace ScHelper {

/// A new copy of `charStats` with every buff applied in order; `charStats` is unchanged.
std::shared_ptr<CharData::Stat> UpdateProcessedCharStats(
    const CharData::Stat& charStats, const std::vector<std::shared_ptr<StatBuffInfo>>& statBuffs);
/// ADDICTIVE: oriModValue + amount; MULTIPLY: amount x totalValue; any other mode -1.
float ModifyCharStat(const StatBuffInfo& statBuff, float oriModValue, float totalValue);
/// ADDICTIVE: oriValue + amount, truncated toward zero; any other mode -1.
int ModifyCharStat(const StatBuffInfo& statBuff, int oriValue);

}  // namespace ScHelper
