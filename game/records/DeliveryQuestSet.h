#pragma once
// A world's delivery offer set: groups of delivery stages (by specialID) and how many of each the
// board offers. Catalogue content, read with the world catalogue.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/Fields.h"

class DeliveryQuestSet {
  public:
    class Group {
      public:
        bool foldout = false;
        std::string name;
        int randomPickAmt = 0;
        std::vector<std::string> stages;

        Group() = default;
        explicit Group(std::string name_) : name(std::move(name_)) {}

        /// The group may offer the stage of that specialID.
        bool HasStage(const std::string& id) const {
            return std::find(stages.begin(), stages.end(), id) != stages.end();
        }

        ENGINE_FIELDS(Group, ENGINE_FIELD(foldout) ENGINE_FIELD(name) ENGINE_FIELD(randomPickAmt)
                                 ENGINE_FIELD(stages))
    };

    /// The delivery board's saved offers of one set and when they were last refreshed.
    class Save {
      public:
        std::string specialID;
        std::string refreshedTime;      // older time text
        std::string refreshedTimeUnix;  // Unix milliseconds; empty = never
        std::vector<std::string> stages;

        Save() = default;
        explicit Save(std::string specialID_) : specialID(std::move(specialID_)) {}

        ENGINE_FIELDS(Save, ENGINE_FIELD(specialID) ENGINE_FIELD(refreshedTime)
                                ENGINE_FIELD(refreshedTimeUnix) ENGINE_FIELD(stages))
    };

    std::string specialID;
    std::string world;  // GameData::World::worldID
    std::vector<Group> groups;

    DeliveryQuestSet() = default;
    explicit DeliveryQuestSet(std::string world_) : world(std::move(world_)) {}

    ENGINE_FIELDS(DeliveryQuestSet, ENGINE_FIELD(specialID) ENGINE_FIELD(world) ENGINE_FIELD(groups))
};
