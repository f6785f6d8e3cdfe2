#pragma once
// A developer scene of the battle HUD on a final run: the stopwatch counting, a dangerous shot's
// warning at the right edge, two buff icons filling, and enemies whose health bars show.

namespace app {

/// The main scene's battle panel over a small lane with the knight, two hurt enemies and a shot.
void BuildBattleHudDemo();

}  // namespace app
