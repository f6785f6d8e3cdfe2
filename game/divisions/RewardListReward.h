#pragma once
// One row of the season reward table, as configured on the division client.
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "game/playerdata/ItemData.h"

class RewardListReward {
  public:
    std::string title;
    std::vector<ItemData::SimpleItem> simpleItems;
    /// The stack that goes to the winning division (it gets the crown).
    int divisionRewardIndex = 3;

    ENGINE_FIELDS(RewardListReward,
                  ENGINE_FIELD(title) ENGINE_FIELD(simpleItems) ENGINE_FIELD(divisionRewardIndex))
};
