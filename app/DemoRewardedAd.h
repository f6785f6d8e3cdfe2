#pragma once
// Developer demo "--demo rewarded-ad": the town with a rewarded video playing over it (the
// video's placeholder covers the screen and the game stands still) until it ends after a few
// seconds of real time.

namespace app {

void BuildRewardedAdDemo();

}  // namespace app
