#include "game/town/RankingController.h"

#include <algorithm>
#include <cmath>

#include "game/playerdata/SaveSlot.h"

int RankingController::GeneralRank(int rank) {
    // Both divisions in floating point and floored, so a step below 1 gives a rank below 1.
    return static_cast<int>(std::floor((static_cast<float>(rank) - 1.0f) / 9.0f)) + 1;
}

int RankingController::GeneralRank() const {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    return GeneralRank(slot ? slot->rank : 1);
}

std::string RankingController::RankingName() const {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    const int step = std::clamp(slot ? slot->rank : 1, 1, static_cast<int>(rankingList.size()));
    return rankingList[static_cast<std::size_t>(step - 1)];
}

std::string RankingController::LocalizedRankingName() const {
    return RankingName();
}
