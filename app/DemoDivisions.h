#pragma once
// Developer demos "--demo division-selection" (join a division; headless, the demo answers its
// own dialog) and "--demo division-leaderboard" (the player's division list), both against the
// fake division server on loopback.

namespace app {

void BuildDivisionSelectionDemo();
void BuildDivisionLeaderboardDemo();

}  // namespace app
