#pragma once
// Developer scenes of the battle's skill bar and the result screens over sample data.

namespace app {

/// The three skill buttons: ready, counting down and active, with the charge hint.
void BuildSkillBarDemo();
/// The experience panel filling past a level-up.
void BuildResultLevelUpDemo();
/// The stat panel with points to spend.
void BuildResultStatsDemo();
/// The experience and loot panels of a route that collected coins and items.
void BuildResultLootDemo();

}  // namespace app
