#pragma once
// The level-analytics file's records: per level name, the defeats before the first clear and the
// player's level at the first attempt. Written as compact JSON, fields in this order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/Fields.h"

class AnalyticLevelInfo {
  public:
    static constexpr const char* SYMBOL_STR = ":";

    std::string levelName;
    std::int32_t numOfTriesToComplete = 0;
    bool isCompleted = false;
    std::int32_t playerLevel = 0;

    /// levelName:playerLevel:numOfTriesToComplete.
    std::string ToEventString() const {
        return levelName + SYMBOL_STR + std::to_string(playerLevel) + SYMBOL_STR +
               std::to_string(numOfTriesToComplete);
    }

    ENGINE_FIELDS(AnalyticLevelInfo, ENGINE_FIELD(levelName) ENGINE_FIELD(numOfTriesToComplete)
                                         ENGINE_FIELD(isCompleted) ENGINE_FIELD(playerLevel))
};

class AnalyticData {
  public:
    // Shared: the listener's current record is the one in this list, changed in place.
    std::vector<std::shared_ptr<AnalyticLevelInfo>> levelInfos;

    ENGINE_FIELDS(AnalyticData, ENGINE_FIELD(levelInfos))
};
