#pragma once
// Developer scenes of the idle reward and the rank ladder over sample data.

namespace app {

/// The "Idle" popup offering the reward of 47 minutes away.
void BuildIdleRewardDemo();
/// The "Ranking" screen mid-ladder (B-7) with rank tokens to infuse.
void BuildRankingDemo();

}  // namespace app
