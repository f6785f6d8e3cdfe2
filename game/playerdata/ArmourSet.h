#pragma once
// Armour sets: four pieces that together give a bonus. The catalogue groups the sets by tier; the
// inventory keeps one checklist per set with its own copy of the set.
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "game/playerdata/StatData.h"

class ArmourSet {
  public:
    class Checklist;

    std::string name;
    std::string setID;  // localization id
    bool toShow = true;
    std::vector<std::string> armours;  // the pieces' ids
    std::vector<StatData::ValuePlus> statPlus;

    ArmourSet() = default;
    /// A set of that name; its id is the name with blanks as "_", no apostrophes, lower case.
    explicit ArmourSet(std::string name_);

    ENGINE_FIELDS(ArmourSet, ENGINE_FIELD(name) ENGINE_FIELD(setID) ENGINE_FIELD(toShow) ENGINE_FIELD(armours)
                                 ENGINE_FIELD(statPlus))
};

/// The inventory's progress record of one set.
class ArmourSet::Checklist {
  public:
    class Check {
      public:
        std::string armourCode;
        bool check = false;

        ENGINE_FIELDS(Check, ENGINE_FIELD(armourCode) ENGINE_FIELD(check))
    };

    std::string name;
    std::vector<Check> checks;
    ArmourSet setData;  // an independent copy
    bool statsApplied = false;

    Checklist() = default;
    /// Named after the set, four unchecked slots "Main Hand", "Off Hand", "Body", "Head", and a
    /// copy of the set.
    explicit Checklist(const ArmourSet& set);

    ENGINE_FIELDS(Checklist,
                  ENGINE_FIELD(name) ENGINE_FIELD(checks) ENGINE_FIELD(setData) ENGINE_FIELD(statsApplied))
};

class ArmourSetWrapper {
  public:
    std::vector<ArmourSet> armourSetData;

    ENGINE_FIELDS(ArmourSetWrapper, ENGINE_FIELD(armourSetData))
};

class ArmourSetListWrapper {
  public:
    std::vector<ArmourSetWrapper> armourSets;  // index = tier

    ENGINE_FIELDS(ArmourSetListWrapper, ENGINE_FIELD(armourSets))
};
