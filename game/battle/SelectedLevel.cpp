/*
 * Turns a choice of level and stage into names by looking them up in the loaded game data. Each
 * constructor goes through one of two Init forms, which store the choice and call Fill: one takes
 * the world from the save slot, the other from the caller. A name that cannot be resolved stays
 * empty and no error is raised.
 */
#include "game/records/SelectedLevel.h"

#include <algorithm>
#include <memory>

#include "game/playerdata/GameData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/records/RunningGame.h"

SelectedLevel::SelectedLevel(int level_, int stage_) {
    Init(level_, stage_, false, false);
}

SelectedLevel::SelectedLevel(int level_, int stage_, bool isFinal_, bool isQuest_) {
    Init(level_, stage_, isFinal_, isQuest_);
}

SelectedLevel::SelectedLevel(int worldIndex, int level_, int stage_) {
    Init(worldIndex, level_, stage_, false, false);
}

SelectedLevel::SelectedLevel(int worldIndex, int level_, int stage_, bool isFinal_, bool isQuest_) {
    Init(worldIndex, level_, stage_, isFinal_, isQuest_);
}

void SelectedLevel::Init(int level_, int stage_, bool isFinal_, bool isQuest_) {
    level = level_;
    stage = stage_;
    isFinal = isFinal_;
    isQuest = isQuest_;
    std::shared_ptr<SaveSlot> slot = RunningGame::SaveSlotNow();
    // Without a save slot world 0 is used. The stage is clamped on this path only.
    Fill(slot ? slot->CurrentWorldIndex() : 0, true);
}

void SelectedLevel::Init(int worldIndex, int level_, int stage_, bool isFinal_, bool isQuest_) {
    level = level_;
    stage = stage_;
    isFinal = isFinal_;
    isQuest = isQuest_;
    Fill(worldIndex, false);
}

// Both names are cleared first, so an early return cannot leave names from an earlier choice.
void SelectedLevel::Fill(int worldIndex, bool clamp) {
    levelName_.clear();
    stageName_.clear();
    const std::shared_ptr<GameData> data = RunningGame::GameDataNow();
    if (!data) return;
    GameData::LevelPtr route;
    if (!isNormal()) {
        if (level >= 0 && level < static_cast<int>(data->levels.size()))
            route = data->levels[static_cast<std::size_t>(level)];
    } else {
        // A normal stage takes two steps: the world's assigned entry gives a name, and the
        // catalogue is then asked for the level of that name.
        const bool worldInRange = worldIndex >= 0 && worldIndex < static_cast<int>(data->worlds.size());
        GameData::WorldPtr world =
            worldInRange ? data->worlds[static_cast<std::size_t>(worldIndex)] : nullptr;
        if (world && level >= 0 && level < static_cast<int>(world->assignedLevels.size()))
            route = data->GetLevel(world->assignedLevels[static_cast<std::size_t>(level)].name);
    }
    if (!route) return;
    levelName_ = route->name;
    const int count = static_cast<int>(isFinal ? route->compiledStages.size() : route->stages.size());
    // Has to come before the clamp, whose upper bound would otherwise be -1, below its lower
    // bound.
    if (count == 0) return;
    int index = stage;
    // With 5 stages, stage 7 becomes index 4 and stage -1 becomes 0. Unclamped, both leave the
    // stage name empty while the level name is already set. The stage field itself keeps the value
    // it was given.
    if (clamp) index = std::clamp(index, 0, count - 1);
    if (index < 0 || index >= count) return;
    const auto i = static_cast<std::size_t>(index);
    if (isFinal) {
        if (const auto& compiled = route->compiledStages[i]; compiled && compiled->stage)
            stageName_ = compiled->stage->name;
    } else if (const auto& s = route->stages[i]) {
        stageName_ = s->name;
    }
}
