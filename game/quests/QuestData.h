#pragma once
// The quest catalogue: the normal list, the notice-board list and each world's quest set, read
// once at start-up from "Data/QuestDataJSON" (else the XML "Data/QuestData") and never changed.
// Lookups compare ids exactly and return the first match; records are handed out as stored.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/Fields.h"
#include "game/records/Quest.h"
#include "game/records/WorldQuests.h"

class QuestData {
  public:
    using QuestPtr = std::shared_ptr<Quest>;
    using WorldQuestsPtr = std::shared_ptr<WorldQuests>;

    std::vector<QuestPtr> quests;
    std::vector<QuestPtr> questsNoticeBoard;
    std::vector<WorldQuestsPtr> worldQuests;

    /// The catalogue from the bundle; none when neither asset exists or the one found does not read.
    static std::shared_ptr<QuestData> Load();
    /// Reads a catalogue text; none (with the reason) when it is not a catalogue.
    static std::shared_ptr<QuestData> FromJson(std::string_view text, std::string* why = nullptr);

    /// The list of that type; null for any other value.
    const std::vector<QuestPtr>* GetQuests(QuestListType listType) const;
    QuestPtr GetQuest(std::string_view id, QuestListType listType) const;
    /// The set of that world; an empty name means the current world's.
    WorldQuestsPtr GetWorldQuests(std::string_view world) const;
    bool HasWorldQuests(std::string_view world) const { return GetWorldQuests(world) != nullptr; }
    /// Ids and titles of the normal list (0) or the notice-board list (any other type).
    std::pair<std::vector<std::string>, std::vector<std::string>> GetQuestList(int type) const;

    ENGINE_FIELDS(QuestData, ENGINE_FIELD(quests) ENGINE_FIELD(questsNoticeBoard) ENGINE_FIELD(worldQuests))
};
