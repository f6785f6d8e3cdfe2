#pragma once
// The memories an NPC's gifts unlock: the definitions (which NPC a memory belongs to) and the
// unlock records in unlock order. So far the lookups the bond and dialogue screens ask for; the
// unlock rules, the save and the definitions' asset come with the memories screens.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/frame/Singleton.h"

/// One memory's definition.
class MemoryList {
  public:
    std::string memoryName;
    std::string memoryID;
    std::string targetID;  // the NPC's prefabID
    std::string dialogueSwitch;
    std::string androidID;
    std::string iOSID;
    std::string condition;
    bool active = true;

    bool IsValid() const { return !memoryID.empty(); }
    ENGINE_FIELDS(MemoryList, ENGINE_FIELD(memoryName) ENGINE_FIELD(memoryID) ENGINE_FIELD(targetID)
                                  ENGINE_FIELD(dialogueSwitch) ENGINE_FIELD(androidID) ENGINE_FIELD(iOSID)
                                      ENGINE_FIELD(condition) ENGINE_FIELD(active))
};

/// One unlock.
class MemoryStatus {
  public:
    std::string memoryName;
    std::string memoryID;
    std::string itemID;
    int likeliness = -1;
    std::string activatedTime;
    std::string activatedTimeUnix;

    bool IsValid() const { return !memoryID.empty(); }
    ENGINE_FIELDS(MemoryStatus,
                  ENGINE_FIELD(memoryName) ENGINE_FIELD(memoryID) ENGINE_FIELD(itemID)
                      ENGINE_FIELD(likeliness) ENGINE_FIELD(activatedTime) ENGINE_FIELD(activatedTimeUnix))
};

class MemoryStatusWrapper {
  public:
    bool checkOldData = false;
    std::vector<MemoryStatus> memoryStatus;
    ENGINE_FIELDS(MemoryStatusWrapper, ENGINE_FIELD(checkOldData) ENGINE_FIELD(memoryStatus))
};

/// What an unlock check found.
class MemoryFeedback {
  public:
    bool found = false;
    MemoryList memoryList;
    MemoryStatus memoryStatus;
};

class MemoryController : public Singleton<MemoryController> {
  public:
    /// The definitions, as the settings give them.
    std::vector<MemoryList> memoryLists;
    /// The settings' switch: off, no gift unlocks a memory.
    bool toCheck = true;
    MemoryStatusWrapper statusWrapper;
    /// The switches the definitions' conditions test, set by a gift before its check.
    std::map<std::string, std::string, std::less<>> customSwitch;

    void ResetSwitch() { customSwitch.clear(); }
    /// The first active definition whose condition holds and that is not unlocked yet.
    MemoryFeedback CheckMemory() const;
    /// True when every comma-separated statement holds (an empty condition holds).
    bool CheckVars(std::string_view condition) const;
    /// One statement, "<switch> <operator> <value>", against the switches.
    bool Compare(std::string_view statement) const;

    std::string_view typeName() const override { return "MemoryController"; }

    /// The unlock records whose definition has exactly that NPC id, in unlock order.
    std::vector<MemoryStatus> GetMemoryStatusesByTargetID(std::string_view targetID) const;
    /// The first record with that id; a fresh record (not stored) otherwise.
    MemoryStatus GetMemoryStatusByID(std::string_view memoryID) const;
    /// The first definition with that id; a fresh definition otherwise.
    MemoryList GetMemoryByID(std::string_view memoryID) const;
    void AddMemoryStatus(MemoryStatus status) { statusWrapper.memoryStatus.push_back(std::move(status)); }
    bool HasStatusWithID(std::string_view memoryID) const;
};
