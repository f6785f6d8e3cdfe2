#pragma once
// The quest handler: after a route it counts the progress of the save slot's open quests and
// sorts them into the progressed and completed lists that the progress overlay shows. A record
// counts only when the quest catalogue knows its quest; the catalogue reader comes with the quest
// subsystem, so until then no record resolves and the lists stay empty.
#include <memory>
#include <string_view>
#include <vector>

#include "game/frame/Singleton.h"
#include "game/quests/Quest.h"

class QuestHandler : public Singleton<QuestHandler> {
  public:
    std::vector<std::shared_ptr<Quest>> progressedQuests;
    std::vector<std::shared_ptr<Quest>> completedQuests;
    std::vector<std::shared_ptr<Quest>> allQuests;

    /// Rebuilds the three lists from the save slot's quest records.
    void CheckQuest();

    std::string_view typeName() const override { return "QuestHandler"; }
};
