#include "game/dialogue/UIMemoriesUnlockedController.h"

void UIMemoriesUnlockedController::SetupPopup(std::string_view npc, bool newFlag) {
    npcID = std::string(npc);
    flag = newFlag;
    memories.clear();
    if (MemoryController* store = MemoryController::Instance())
        memories = store->GetMemoryStatusesByTargetID(npc);
}
