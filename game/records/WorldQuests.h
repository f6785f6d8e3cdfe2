#pragma once
// A world's quest set: groups of quest ids from which the normal list and the notice board draw
// their random offers, and the saved state of those offers (Save). The draw favours quests the
// player has not just been offered: a quest with a record goes to its group's pool, the last
// offer is left out, and the pools refill groups that came up short.
//
// Rules:
// - A quest is drawn at most once per draw, whatever groups list it.
// - The shuffle uses its own generator seeded from the engine's clock and the picks use the
//   engine's seeded generator, so a seeded run replays.
// - The normal list's draw never removes or clears a record that is completed and not claimed:
//   the player keeps that quest's reward.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/Fields.h"
#include "game/records/Quest.h"

class QuestData;
class SaveSlot;

class WorldQuests {
  public:
    using QuestPtr = std::shared_ptr<Quest>;

    class Group {
      public:
        bool foldout = false;
        std::string name;
        std::int32_t randomPickAmt = 0;
        std::vector<std::string> quests;

        Group() = default;
        explicit Group(std::string name_) : name(std::move(name_)) {}

        /// The group lists that quest id.
        bool HasQuest(std::string_view id) const;

        ENGINE_FIELDS(Group, ENGINE_FIELD(foldout) ENGINE_FIELD(name) ENGINE_FIELD(randomPickAmt)
                                 ENGINE_FIELD(quests))
    };

    /// The notice board's saved quests of one quest set: the offered quest ids, the notice-board ids
    /// and when the set was last refreshed.
    class Save {
      public:
        std::string specialID;
        std::string refreshedTime;      // older time text
        std::string refreshedTimeUnix;  // Unix milliseconds; empty = never
        std::vector<std::string> quests;
        std::vector<std::string> quests_NB;

        Save() = default;
        explicit Save(std::string specialID_) : specialID(std::move(specialID_)) {}

        ENGINE_FIELDS(Save, ENGINE_FIELD(specialID) ENGINE_FIELD(refreshedTime)
                                ENGINE_FIELD(refreshedTimeUnix) ENGINE_FIELD(quests) ENGINE_FIELD(quests_NB))
    };

    std::string specialID;
    std::string world;  // compared exactly with the world catalogue's names
    std::vector<Group> quests;
    std::vector<Group> quests_NB;

    WorldQuests() = default;
    explicit WorldQuests(std::string world_) : world(std::move(world_)) {}

    /// A random offer over this set's groups of that list; every triggered quest drawn without a
    /// record gets one in the slot.
    std::vector<QuestPtr> GenerateRandomQuests(QuestListType type, const QuestData& questData,
                                               SaveSlot& saveSlot, bool clearNoticeBoard) const;
    /// The quests of that catalogue list whose ids the saved offer lists, in catalogue order;
    /// nothing (logged) without a record.
    static std::vector<QuestPtr> GenerateQuestsViaSave(QuestListType type, const QuestData& questData,
                                                       const std::shared_ptr<Save>& save);

    ENGINE_FIELDS(WorldQuests,
                  ENGINE_FIELD(specialID) ENGINE_FIELD(world) ENGINE_FIELD(quests) ENGINE_FIELD(quests_NB))
};
