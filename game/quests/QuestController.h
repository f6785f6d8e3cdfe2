#pragma once
// The notice board's pool: which quests the board shows, rebuilt from the save at start-up and at
// every town entry, and re-rolled when its stamp is 360 minutes old (kept on the stamp's grid) or
// at once after a paid refresh. The board's offer lives in the current world's WorldQuests::Save.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/frame/Singleton.h"
#include "game/records/Quest.h"
#include "game/records/WorldQuests.h"

class QuestController : public Singleton<QuestController> {
  public:
    float refreshThreshold = 360.0f;
    std::string refreshTime;
    std::vector<std::shared_ptr<Quest>> curQuests;
    std::string loadedQuestWorldName;
    bool tryGetWorldQuests = false;
    std::shared_ptr<WorldQuests> worldQuests;

    /// The current world's quest set, looked up once per world; none (logged) when it has none.
    std::shared_ptr<WorldQuests> WorldQuestSet();
    /// A copy of the board's quests.
    std::vector<std::shared_ptr<Quest>> CurQuestData() const { return curQuests; }
    const std::string& RefreshedTimeUnix() const { return refreshTime; }
    float RefreshThreshold() const { return refreshThreshold; }

    /// Rebuilds the board: from the saved offer (a new draw when it is empty), or a new draw with
    /// the stamp set to now (forceTime) or moved along its grid when due.
    void RefreshQuestPool(bool getFromSave, bool forceTime);
    /// Re-rolls the board when its stamp is due.
    void QuestRefresher();
    /// Replaces the board's refresh notification with one `seconds` from now.
    void SetNotification(int seconds);

    std::string_view typeName() const override { return "QuestController"; }
};
