#pragma once
// The knight's rank ladder: 36 steps "C-9" up to "S-1", four general ranks (C, B, A, S) of nine
// steps each. The step itself is the save slot's rank (1-based). So far it carries the names and
// the general rank that the main controller hands to the dialogue as the variable "rank".
#include <array>
#include <string>
#include <string_view>

#include "game/frame/Singleton.h"

class RankingController : public Singleton<RankingController> {
  public:
    std::array<std::string, 36> rankingList{"C-9", "C-8", "C-7", "C-6", "C-5", "C-4", "C-3", "C-2", "C-1",
                                            "B-9", "B-8", "B-7", "B-6", "B-5", "B-4", "B-3", "B-2", "B-1",
                                            "A-9", "A-8", "A-7", "A-6", "A-5", "A-4", "A-3", "A-2", "A-1",
                                            "S-9", "S-8", "S-7", "S-6", "S-5", "S-4", "S-3", "S-2", "S-1"};

    /// Set by the rank screen after a rank or sub-rank step; the emblem reads them.
    bool rankUpgraded = false;
    bool subRankUpgraded = false;

    /// The ladder name of the save slot's step, read within 1 to 36 ("C-9" without a slot).
    std::string RankingName() const;
    /// The rank name as the player reads it ("C-9" to "S-1").
    std::string LocalizedRankingName() const;
    /// floor((rank - 1) / 9) + 1 for a 1-based ladder step: 1 for the C steps up to 4 for S.
    static int GeneralRank(int rank);
    /// The general rank of the save slot's step (1 without a slot).
    int GeneralRank() const;

    std::string_view typeName() const override { return "RankingController"; }
};
