#pragma once
// The notice board's saved quests of one quest set: the offered quest ids, the notice-board ids
// and when the set was last refreshed.
#include <string>
#include <utility>
#include <vector>

#include "engine/json/Fields.h"

class WorldQuests {
  public:
    class Save {
      public:
        std::string specialID;
        std::string refreshedTime;      // older time text
        std::string refreshedTimeUnix;  // Unix milliseconds; empty = never
        std::vector<std::string> quests;
        std::vector<std::string> quests_NB;

        Save() = default;
        explicit Save(std::string specialID_) : specialID(std::move(specialID_)) {}

        ENGINE_FIELDS(Save, ENGINE_FIELD(specialID) ENGINE_FIELD(refreshedTime)
                                ENGINE_FIELD(refreshedTimeUnix) ENGINE_FIELD(quests) ENGINE_FIELD(quests_NB))
    };
};
