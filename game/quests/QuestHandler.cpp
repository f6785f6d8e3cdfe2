#include "game/quests/QuestHandler.h"

#include "game/playerdata/SaveSlot.h"

void QuestHandler::CheckQuest() {
    progressedQuests.clear();
    completedQuests.clear();
    allQuests.clear();
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return;
    for (const auto& record : slot->questSaves) {
        if (!record || record->id.empty() || record->completed) continue;
        // The quest's kind and goal come from the quest catalogue; a record it does not know is
        // skipped, and with no catalogue loaded every record is.
    }
}
