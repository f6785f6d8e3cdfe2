/*
 * Reads the character catalogue and answers lookups in it by scanning its lists from the front.
 * Loading also makes a separate play copy of each named knight block, kept in livePlayers, and
 * later requests for that class get the same copy. Enemy blocks and NPC records are handed out as
 * stored, so a write through those pointers lands in the catalogue itself.
 */
#include <algorithm>

#include "game/frame/helpers/Helper.h"
#include "game/playerdata/CatalogueAsset.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/StatData.h"

ENGINE_FIELDS_DEFINE(CharData,
                     ENGINE_FIELD(tags) ENGINE_FIELD(players) ENGINE_FIELD(enemies) ENGINE_FIELD(npcs))

namespace {

CharData::StatPtr FindBlock(const std::vector<CharData::StatPtr>& blocks, std::string_view name) {
    for (const auto& b : blocks)
        if (b && b->name == name) return b;
    return nullptr;
}

}  // namespace

std::shared_ptr<CharData> CharData::Load() {
    std::shared_ptr<CharData> data = catalogue_asset::Read<CharData>("Data/CharDataJSON", "Data/CharData");
    // A repeated class name yields one copy, taken from the first block, because the second
    // request finds the copy already made.
    if (data)
        for (const StatPtr& block : data->players)
            if (block) data->GetLivePlayerStat(block->name);
    return data;
}

CharData::StatPtr CharData::GetPlayerStat(std::string_view name) const {
    return FindBlock(players, name);
}

CharData::StatPtr CharData::GetLivePlayerStat(std::string_view name) const {
    if (StatPtr made = FindBlock(livePlayers, name)) return made;
    StatPtr source = FindBlock(players, name);
    if (!source) return nullptr;
    // Shallow, with its own plus list: equipment pluses must not reach the catalogue's block.
    StatPtr copy = source->Clone();
    // Clone shares the plus list, so it is replaced here at once; a source without a list still
    // gives the copy an empty one.
    copy->acquiredStatPlus =
        source->acquiredStatPlus
            ? std::make_shared<std::vector<StatData::ValuePlus>>(*source->acquiredStatPlus)
            : std::make_shared<std::vector<StatData::ValuePlus>>();
    livePlayers.push_back(copy);
    return copy;
}

CharData::StatPtr CharData::GetEnemyStat(std::string_view name) const {
    return FindBlock(enemies, name);
}

std::vector<std::string> CharData::enemyList() const {
    std::vector<std::string> out;
    for (const auto& e : enemies) out.push_back(e->name);
    return out;
}

// All display names are tried before any prefabID, so a display name late in the list beats a
// prefabID near its front.
CharData::NPCPtr CharData::GetNPCData(std::string_view key) const {
    for (const auto& n : npcs)
        if (n->displayName == key || Helper::ToIDFormat(n->displayName) == key) return n;
    return GetNPCDataByPrefabID(key);
}

CharData::NPCPtr CharData::GetNPCDataByPrefabID(std::string_view key) const {
    for (const auto& n : npcs)
        if (n->prefabID == key) return n;
    return nullptr;
}

// The pointer leads into the tags vector, so adding or removing tags can leave it dangling.
const Tag* CharData::GetTag(std::string_view id) const {
    for (const Tag& t : tags)
        if (t.id == id) return &t;
    return nullptr;
}

engine::Color CharData::TagColor(const std::vector<std::string>&) {
    return engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

std::vector<std::string> CharData::tagList() const {
    std::vector<std::string> out;
    for (const Tag& t : tags) out.push_back(t.id);
    return out;
}

std::vector<std::string> CharData::tagListEditor() const {
    std::vector<std::string> out{"all"};
    for (const Tag& t : tags) out.push_back(t.id);
    return out;
}
