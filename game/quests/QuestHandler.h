#pragma once
// The quest handler: after a route it counts the progress of the save slot's open quests and
// sorts them into the lists the progress overlay shows; on every town entry it accepts the
// current world's normal-list quests; and it grants a claimed quest's rewards.
//
// Rules:
// - A completed record is never counted again; a record the catalogue does not know is skipped.
// - The world quest set is looked up again when the world changes.
// - A quest's rewards are granted once: Claim refuses a record that is already claimed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/frame/Singleton.h"
#include "game/playerdata/ItemData.h"
#include "game/records/Quest.h"
#include "game/records/WorldQuests.h"

class QuestHandler : public Singleton<QuestHandler> {
  public:
    static constexpr int MAX_QUEST_COUNT = 3;

    std::vector<std::shared_ptr<Quest>> progressedQuests;
    std::vector<std::shared_ptr<Quest>> completedQuests;
    std::vector<std::shared_ptr<Quest>> allQuests;
    bool tryGetWorldQuests = false;
    std::shared_ptr<WorldQuests> worldQuests;

    /// The current world's quest set; none (logged) when the world has none.
    std::shared_ptr<WorldQuests> WorldQuestSet();

    /// Counts the last route into every open quest and fills all three lists.
    void CheckQuest() { CheckQuest(true, true, true); }
    /// The same count, filling only the lists asked for.
    void CheckQuest(bool all, bool progressed, bool completed);
    /// Draws the current world's normal list and gives each drawn, triggered quest a record.
    void AutoAcceptQuests();
    /// Fewer than MAX_QUEST_COUNT records of either list are open.
    bool CanAddQuest() const;

    /// Marks the quest's record claimed (and, for an ad quest paid by an ad or a charge, completed);
    /// false when it has no record or was claimed before.
    static bool Claim(const Quest& quest, bool completedByAd);
    /// Gives the quest's rewards: boxes rolled and items into the inventory, experience to the
    /// knight; the stacks to reveal, in reward order.
    static std::vector<ItemData::SimpleItem> GrantRewards(const Quest& quest);
    /// Grants the rewards, then a frame later shows them on the treasure screen with look "A".
    static engine::Routine State_Rewarded(std::shared_ptr<Quest> quest);

    std::string_view typeName() const override { return "QuestHandler"; }

  private:
    std::string loadedWorldName_;
};
