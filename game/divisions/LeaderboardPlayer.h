#pragma once
// One row of a division leaderboard as the server sent it.
#include <string>

struct LeaderboardPlayer {
    static constexpr int kNoRankDifference = -99999;

    int index = -1;  // 1-based place in the reply's list
    int id = -1;
    std::string displayName;
    int division = -1;
    int credits = -1;
    int rankDifference = 0;  // above 0 up, below 0 down; kNoRankDifference when the reply has none
    std::string countryCode;
};
