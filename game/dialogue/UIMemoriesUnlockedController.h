#pragma once
// The "Memories Unlocked" popup. So far what the conversation box hands it when a gift unlocked a
// memory: the NPC and that NPC's unlocked memories, in unlock order; its cards come with the
// memories screens.
#include <string>
#include <string_view>
#include <vector>

#include "game/dialogue/MemoryController.h"
#include "game/frame/Singleton.h"

class UIMemoriesUnlockedController : public Singleton<UIMemoriesUnlockedController> {
  public:
    std::string npcID;
    bool flag = false;
    std::vector<MemoryStatus> memories;

    /// Fills the popup for an NPC with its unlocked memories.
    void SetupPopup(std::string_view npc, bool flag);

    std::string_view typeName() const override { return "UIMemoriesUnlockedController"; }
};
