#include "game/dialogue/MemoryController.h"

std::vector<MemoryStatus> MemoryController::GetMemoryStatusesByTargetID(std::string_view targetID) const {
    std::vector<MemoryStatus> out;
    for (const MemoryStatus& s : statusWrapper.memoryStatus) {
        // A record whose definition is gone matches no NPC.
        const MemoryList def = GetMemoryByID(s.memoryID);
        if (def.IsValid() && def.targetID == targetID) out.push_back(s);
    }
    return out;
}

MemoryStatus MemoryController::GetMemoryStatusByID(std::string_view memoryID) const {
    if (!memoryID.empty())
        for (const MemoryStatus& s : statusWrapper.memoryStatus)
            if (s.memoryID == memoryID) return s;
    return {};
}

MemoryList MemoryController::GetMemoryByID(std::string_view memoryID) const {
    if (!memoryID.empty())
        for (const MemoryList& m : memoryLists)
            if (m.memoryID == memoryID) return m;
    return {};
}

bool MemoryController::HasStatusWithID(std::string_view memoryID) const {
    return GetMemoryStatusByID(memoryID).IsValid();
}
