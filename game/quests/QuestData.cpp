/*
 * Loads the quest catalogue from the bundle or from a text and answers lookups in it. Both ways of
 * loading end in Tidy, which removes null entries before anyone receives the data. The lookups are
 * linear scans that hand out shared records, so a caller that changed one would change it for
 * every holder.
 */
#include "game/quests/QuestData.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/playerdata/CatalogueAsset.h"
#include "game/records/RunningGame.h"

namespace {

// A list entry written as null reads as no quest; drop it so every holder sees a record.
template <class T>
void DropNulls(std::vector<std::shared_ptr<T>>& list) {
    std::erase_if(list, [](const std::shared_ptr<T>& p) { return !p; });
}

void Tidy(QuestData& data) {
    DropNulls(data.quests);
    DropNulls(data.questsNoticeBoard);
    DropNulls(data.worldQuests);
}

}  // namespace

std::shared_ptr<QuestData> QuestData::Load() {
    auto data = catalogue_asset::Read<QuestData>("Data/QuestDataJSON", "Data/QuestData");
    if (data) Tidy(*data);
    return data;
}

std::shared_ptr<QuestData> QuestData::FromJson(std::string_view text, std::string* why) {
    auto record = engine::ParseJson<QuestData>(text, why);
    if (!record) return nullptr;
    // The parsed record is moved into shared ownership first and tidied there, so why is filled by
    // the parser alone.
    auto data = std::make_shared<QuestData>(std::move(*record));
    Tidy(*data);
    return data;
}

// The pointer leads into this object's own vectors, so it must not outlive the catalogue.
const std::vector<QuestData::QuestPtr>* QuestData::GetQuests(QuestListType listType) const {
    if (listType == QuestListType::NoticeBoard) return &questsNoticeBoard;
    if (listType == QuestListType::Normal) return &quests;
    return nullptr;
}

QuestData::QuestPtr QuestData::GetQuest(std::string_view id, QuestListType listType) const {
    const auto* list = GetQuests(listType);
    if (!list) return nullptr;
    for (const auto& q : *list)
        if (q && q->id == id) return q;
    return nullptr;
}

QuestData::WorldQuestsPtr QuestData::GetWorldQuests(std::string_view world) const {
    std::string name(world);
    if (name.empty()) {
        // The current world comes from a hook that may be unset. The name then stays empty and
        // matches only a set whose world is empty.
        if (const auto& currentWorld = RunningGame::Current().currentWorld) name = currentWorld();
    }
    for (const auto& w : worldQuests)
        if (w && w->world == name) return w;
    return nullptr;
}

// The two vectors run in parallel: the title at index i belongs to the id at index i. Null quests
// are skipped in both, which keeps them aligned.
std::pair<std::vector<std::string>, std::vector<std::string>> QuestData::GetQuestList(int type) const {
    const auto& list = type == 0 ? quests : questsNoticeBoard;
    std::pair<std::vector<std::string>, std::vector<std::string>> out;
    for (const auto& q : list) {
        if (!q) continue;
        out.first.push_back(q->id);
        out.second.push_back(q->title);
    }
    return out;
}
