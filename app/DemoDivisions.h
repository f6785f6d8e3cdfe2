#pragma once
// Developer demos "--demo division-selection" (join a division; headless, the demo answers its
// own dialog), "--demo division-leaderboard" (the player's division list), "--demo
// division-donation" and "--demo division-reward" (as the division desk opens them), "--demo
// division-reward-list" (the season reward table) and "--demo division-quest" (the quest board),
// all against the fake division server on loopback.

namespace app {

void BuildDivisionSelectionDemo();
void BuildDivisionLeaderboardDemo();
void BuildDivisionDonationDemo();
void BuildDivisionRewardDemo();
void BuildDivisionRewardListDemo();
void BuildDivisionQuestDemo();

}  // namespace app
