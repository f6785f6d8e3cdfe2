/*
 * Looks up worlds, levels, stages and quest sets in the loaded game catalogue. Worlds refer to
 * their levels by name through assignedLevels, so going from a world to a stage means reading the
 * route's name, finding the level of that name in the shared list, then indexing its stages.
 * Lookups scan in list order and the first match wins; a miss gives null or -1, and some misses
 * are logged as well. Results share ownership with the catalogue, so a change made through one is
 * seen by all holders.
 */
#include "game/playerdata/GameData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/frame/DateTime.h"
#include "game/frame/helpers/Helper.h"
#include "game/playerdata/CatalogueAsset.h"

using World = GameData::World;
using Stage = GameData::Stage;
using Level = GameData::Level;

// The list leaves out cachedLocationID and tryGetLocationID, which locationID() fills in on
// demand.
ENGINE_FIELDS_DEFINE(World,
                     ENGINE_FIELD(name) ENGINE_FIELD(worldID) ENGINE_FIELD(_locationID)
                         ENGINE_FIELD(townTheme) ENGINE_FIELD(battleTheme) ENGINE_FIELD(levels)
                             ENGINE_FIELD(assignedLevels) ENGINE_FIELD(townLayout) ENGINE_FIELD(hideInUI)
                                 ENGINE_FIELD(color) ENGINE_FIELD(maxTier) ENGINE_FIELD(minimumRank)
                                     ENGINE_FIELD(transitionName) ENGINE_FIELD(exitToLeft)
                                         ENGINE_FIELD(toFade) ENGINE_FIELD(isReady) ENGINE_FIELD(noSalesMan))

ENGINE_FIELDS_DEFINE(Stage, ENGINE_FIELD(specialID) ENGINE_FIELD(name) ENGINE_FIELD(levelIndex)
                                ENGINE_FIELD(index) ENGINE_FIELD(minEXP) ENGINE_FIELD(bgName)
                                    ENGINE_FIELD(isEndless) ENGINE_FIELD(npcToSave) ENGINE_FIELD(npcToLock)
                                        ENGINE_FIELD(delivery) ENGINE_FIELD(areas) ENGINE_FIELD(gameAssets))

ENGINE_FIELDS_DEFINE(Level, ENGINE_FIELD(specialID) ENGINE_FIELD(name) ENGINE_FIELD(world)
                                ENGINE_FIELD(stages) ENGINE_FIELD(compiledStages) ENGINE_FIELD(type))

ENGINE_FIELDS_DEFINE(GameData, ENGINE_FIELD(worlds) ENGINE_FIELD(levels) ENGINE_FIELD(deliveryQuestSets))

namespace {

template <class List>
bool InRange(const List& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

// Gives the position of the first match, or -1. Elements are pointers and are dereferenced
// unchecked, so the list must hold no null entry.
template <class List, class Pred>
int IndexOf(const List& list, Pred pred) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (pred(*list[i])) return static_cast<int>(i);
    return -1;
}

}  // namespace

// ---------------------------------------------------------------- World

const std::string& World::locationID() {
    // Worked out on the first call and kept: an explicit _locationID wins, otherwise the id is
    // formed from name. Changing either field after that call no longer affects the result.
    if (!tryGetLocationID) {
        cachedLocationID = _locationID.empty() ? Helper::ToIDFormat(name) : _locationID;
        tryGetLocationID = true;
    }
    return cachedLocationID;
}

bool World::HasLevel(std::string_view levelName) const {
    return std::any_of(assignedLevels.begin(), assignedLevels.end(),
                       [levelName](const NameAndID& n) { return n.name == levelName; });
}

// ---------------------------------------------------------------- Stage and Level

void Stage::AddAsset(const std::string& name_, const std::string& path, int quantity) {
    // Name and path together identify an asset. Adding the same pair with quantity 2 and then 3
    // leaves one entry of 5, while the same name under another path gets its own entry.
    for (GameAsset& a : gameAssets) {
        if (a.name == name_ && a.path == path) {
            a.quantity += quantity;
            return;
        }
    }
    gameAssets.push_back(GameAsset{path, name_, quantity});
}

// Either key may match, and stage order decides: an earlier stage matching by specialID beats a
// later one matching by name. The emptiness test keeps an empty query from matching stages merely
// because they have no specialID.
int Level::GetStageIndex(std::string_view stageNameOrID) const {
    return IndexOf(stages, [stageNameOrID](const Stage& s) {
        return s.name == stageNameOrID || (!s.specialID.empty() && s.specialID == stageNameOrID);
    });
}

// index is overwritten in every case and becomes -1 when no stage matches.
GameData::StagePtr Level::GetStage(std::string_view stageNameOrID, int& index) const {
    index = GetStageIndex(stageNameOrID);
    return index < 0 ? nullptr : stages[static_cast<std::size_t>(index)];
}

GameData::StagePtr Level::GetStage(std::string_view stageNameOrID) const {
    int index = -1;
    return GetStage(stageNameOrID, index);
}

// ---------------------------------------------------------------- GameData

std::shared_ptr<GameData> GameData::Load() {
    return catalogue_asset::Read<GameData>("Data/GameDataJSON", "Data/GameData");
}

int GameData::GetLevelIndex(std::string_view name) const {
    // An empty name is refused up front, so it cannot match a level that has no name.
    if (name.empty()) return -1;
    return IndexOf(levels, [name](const Level& l) { return l.name == name; });
}

GameData::LevelPtr GameData::GetLevel(std::string_view name) const {
    int index = -1;
    return GetLevel(name, index);
}

GameData::LevelPtr GameData::GetLevel(std::string_view name, int& index) const {
    index = GetLevelIndex(name);
    return index < 0 ? nullptr : levels[static_cast<std::size_t>(index)];
}

GameData::LevelPtr GameData::GetLevel(int index) const {
    if (!InRange(levels, index)) {
        engine::Log::Errorf("Level index {} is outside the {} levels", index, levels.size());
        return nullptr;
    }
    return levels[static_cast<std::size_t>(index)];
}

GameData::LevelPtr GameData::GetLevelByID(std::string_view id) const {
    // Without this check an empty id would match the first level whose specialID is empty.
    if (id.empty()) {
        engine::Log::Warningf("ID is null.");
        return nullptr;
    }
    for (const auto& l : levels)
        if (l->specialID == id) return l;
    return nullptr;
}

// Gives the first level of type Quest; later ones are not considered.
GameData::LevelPtr GameData::GetDeliveryLevel() const {
    for (const auto& l : levels)
        if (l->type == Level::Type::Quest) return l;
    return nullptr;
}

// The meaning of selected.level depends on the mode. For a final or a quest it indexes the
// catalogue's levels; otherwise it indexes the current world's assignedLevels, whose entry
// supplies a name to search for. With level 2 on a normal route, the name in assignedLevels[2]
// might belong to levels[7], and stage then indexes the stages of that level.
GameData::StagePtr GameData::GetStage(const SelectedLevel& selected, const World& currentWorld) const {
    if (levels.empty()) return nullptr;
    if (selected.isFinal) {
        auto compiled = GetCompiledStage(selected);
        return compiled ? compiled->stage : nullptr;
    }
    LevelPtr level;
    if (selected.isQuest) {
        level = GetLevel(selected.level);
    } else {
        if (!InRange(currentWorld.assignedLevels, selected.level)) {
            engine::Log::Errorf("Route {} is outside the {} routes of world '{}'", selected.level,
                                currentWorld.assignedLevels.size(), currentWorld.name);
            return nullptr;
        }
        const std::string& levelName =
            currentWorld.assignedLevels[static_cast<std::size_t>(selected.level)].name;
        level = GetLevel(levelName);
        if (!level)
            engine::Log::Errorf("World '{}' names the missing route '{}'", currentWorld.name, levelName);
    }
    // A level without stages gives null with no log line here, whereas a stage index outside a
    // filled list is logged.
    if (!level || level->stages.empty()) return nullptr;
    if (!InRange(level->stages, selected.stage)) {
        engine::Log::Errorf("Stage {} is outside the {} stages of '{}'", selected.stage, level->stages.size(),
                            level->name);
        return nullptr;
    }
    return level->stages[static_cast<std::size_t>(selected.stage)];
}

// Does not look at isFinal: the caller must pass a selection whose level indexes the catalogue's
// levels and whose stage indexes compiledStages.
GameData::CompiledStagePtr GameData::GetCompiledStage(const SelectedLevel& selected) const {
    LevelPtr level = GetLevel(selected.level);
    if (!level || level->compiledStages.empty()) return nullptr;
    if (!InRange(level->compiledStages, selected.stage)) {
        engine::Log::Errorf("Final {} is outside the {} compiled stages of '{}'", selected.stage,
                            level->compiledStages.size(), level->name);
        return nullptr;
    }
    return level->compiledStages[static_cast<std::size_t>(selected.stage)];
}

// Splits on '/' and uses the first two non-empty pieces as level name and stage name. "/A//B/C"
// gives A, B and C, so stage B of level A is sought and C is ignored.
GameData::StagePtr GameData::GetStage(std::string_view path) const {
    std::vector<std::string_view> parts;
    // The bound includes path.size() because a trailing slash puts start exactly there; for "A/B/"
    // the last pass finds an empty piece, adds nothing and stops.
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t slash = path.find('/', start);
        std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > start) parts.push_back(path.substr(start, end - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (parts.size() < 2) {
        engine::Log::Errorf("Stage path '{}' needs a route and a stage", path);
        return nullptr;
    }
    LevelPtr level = GetLevel(parts[0]);
    if (!level) {
        engine::Log::Errorf("Stage path '{}' names no route", path);
        return nullptr;
    }
    // Compares names only, unlike Level::GetStage, which also accepts a specialID. An unknown
    // stage gives null without a log line.
    for (const auto& s : level->stages)
        if (s->name == parts[1]) return s;
    return nullptr;
}

GameData::WorldPtr GameData::GetWorld(std::string_view name) const {
    int i = GetWorldIndexByName(name);
    return i < 0 ? nullptr : worlds[static_cast<std::size_t>(i)];
}

GameData::WorldPtr GameData::GetWorldByID(std::string_view worldID) const {
    int i = GetWorldIndexByLocationID(worldID);
    return i < 0 ? nullptr : worlds[static_cast<std::size_t>(i)];
}

// An index outside the list is an ordinary miss here and is not logged, unlike in GetLevel(int).
GameData::WorldPtr GameData::GetWorldByIndex(int index) const {
    return InRange(worlds, index) ? worlds[static_cast<std::size_t>(index)] : nullptr;
}

// If several worlds list the level, the earliest world is returned.
int GameData::GetWorldIndex(std::string_view levelName) const {
    return IndexOf(worlds, [levelName](const World& w) { return w.HasLevel(levelName); });
}

int GameData::GetWorldIndexByName(std::string_view name) const {
    return IndexOf(worlds, [name](const World& w) { return w.name == name; });
}

// Compares with the worldID field, not with the value of locationID().
int GameData::GetWorldIndexByLocationID(std::string_view id) const {
    return IndexOf(worlds, [id](const World& w) { return w.worldID == id; });
}

// True if a stage on one of the world's routes names the NPC in npcToSave or npcToLock. Routes
// whose level is not in the catalogue are skipped.
bool GameData::NPCIsUnlockable(const World& world, std::string_view npcName) const {
    for (const NameAndID& route : world.assignedLevels) {
        LevelPtr level = GetLevel(route.name);
        if (!level) continue;
        for (const auto& s : level->stages)
            if (s->npcToSave == npcName || s->npcToLock == npcName) return true;
    }
    return false;
}

GameData::DeliveryQuestSetPtr GameData::GetDeliveryQuestSet(std::string_view world) const {
    for (const auto& set : deliveryQuestSets)
        if (set->world == world) return set;
    return nullptr;
}

// Returns two parallel lists, where ids[n] and names[n] describe the same stage. It is not const
// because a quest stage without a specialID is given one on the way.
std::pair<std::vector<std::string>, std::vector<std::string>> GameData::deliveryQuestList() {
    std::vector<std::string> ids, names;
    for (const auto& level : levels) {
        if (level->type != Level::Type::Quest) continue;
        for (std::size_t i = 0; i < level->stages.size(); ++i) {
            Stage& s = *level->stages[i];
            if (s.specialID.empty()) {
                DateTime now = DateTime::Now();
                // The new id is stored in the shared stage, so later calls on this catalogue
                // return the same one. The position i at the end keeps stages of one level apart
                // when they are handled within the same millisecond.
                s.specialID = "S-" + std::to_string(now.Year()) + std::to_string(now.Month()) +
                              std::to_string(now.Day()) + std::to_string(now.Hour()) +
                              std::to_string(now.Minute()) + std::to_string(now.Second()) +
                              std::to_string(now.Millisecond()) + std::to_string(i);
            }
            ids.push_back(s.specialID);
            names.push_back(s.name);
        }
    }
    return {ids, names};
}
