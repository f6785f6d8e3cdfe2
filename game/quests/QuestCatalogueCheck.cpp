/*
 * Walks the loaded quest catalogue and gathers one line of text per reference that leads nowhere.
 * Quests are checked against the stages and items, and world groups against the quest lists. The
 * helpers append to one shared vector, which is logged in a single pass at the end and then
 * returned; nothing in the catalogue is altered.
 */
#include "game/quests/QuestCatalogueCheck.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "game/quests/QuestData.h"

namespace {

// Appends the problems of one quest. The list name is used only in the wording, to tell apart
// equal ids in the two lists.
void CheckQuest(const Quest& q, const char* list, const GameData& game, const ItemData& items,
                std::vector<std::string>& out) {
    const std::string where = fmt::format("Quest '{}' ({} list)", q.id, list);
    // xID is a stage text only for this quest type; for others it can be an item or enemy id, so
    // it must not be resolved as a stage.
    if (q.type == Quest::Type::Stage_Complete && !quest_stage::Resolves(game, q.xID))
        out.push_back(fmt::format("{} targets the stage '{}', which names no catalogue stage", where, q.xID));
    // For a stage trigger the stage text sits in comparer, the field that holds "<" or ">" in
    // level and coin triggers.
    for (const auto& t : q.triggers)
        if (t.type == Quest::Trigger::Type::stageComplete && !quest_stage::Resolves(game, t.comparer))
            out.push_back(fmt::format("{} waits for the stage '{}', which names no catalogue stage", where,
                                      t.comparer));
    for (const auto& r : q.rewards) {
        // Item and treasure rewards are looked up in separate catalogues. Experience rewards carry
        // no reference to check.
        if (r.type == Quest::Reward::rType::item && !items.GetItemAll(r.id))
            out.push_back(fmt::format("{} rewards the missing item '{}'", where, r.id));
        if (r.type == Quest::Reward::rType::treasure && !items.GetTreasureByID(r.id))
            out.push_back(fmt::format("{} rewards the missing treasure box '{}'", where, r.id));
    }
}

// Ids are looked up in the list the group draws from, so a notice-board id inside a normal group
// is reported even though the quest exists.
void CheckGroups(const WorldQuests& w, const std::vector<WorldQuests::Group>& groups, QuestListType type,
                 const char* list, const QuestData& quests, std::vector<std::string>& out) {
    for (const auto& g : groups)
        for (const auto& id : g.quests)
            if (!quests.GetQuest(id, type))
                out.push_back(fmt::format("World quests '{}' group '{}' names '{}', which the {} list lacks",
                                          w.specialID, g.name, id, list));
}

}  // namespace

std::vector<std::string> CheckQuestCatalogue(const QuestData& quests, const GameData& game,
                                             const ItemData& items) {
    std::vector<std::string> out;
    // Normal quests come first, then the notice board, then the worlds. The order of the report
    // follows from these loops.
    for (const auto& q : quests.quests)
        if (q) CheckQuest(*q, "normal", game, items, out);
    for (const auto& q : quests.questsNoticeBoard)
        if (q) CheckQuest(*q, "notice-board", game, items, out);
    for (const auto& w : quests.worldQuests) {
        if (!w) continue;
        CheckGroups(*w, w->quests, QuestListType::Normal, "normal", quests, out);
        CheckGroups(*w, w->quests_NB, QuestListType::NoticeBoard, "notice-board", quests, out);
    }
    for (const auto& p : out) engine::Log::Warningf("Quest catalogue: {}", p);
    return out;
}
