/*
 * Counts the lost attempts at each level and reports a level when it is first completed.
 * ScAnalyticsListener_OnGoingBattle finds or creates the level's entry and puts it in
 * dataContainers; Instance_OnShowResult picks it up there, counts a defeat or marks the level
 * completed and sends the events. The entry is shared by pointer with data_, so such changes reach
 * the JSON file when Instance_OnSaveGame writes it. Init must load that file first: until
 * initSuccess is true the three handlers do nothing.
 */
#include "game/services/ScAnalyticsListener.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeStatic.h"
#include "engine/json/Json.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UIResultController.h"
#include "game/frame/Global.h"
#include "game/frame/MainController.h"
#include "game/town/VillageController.h"

namespace {
struct Containers {
    std::map<std::string, std::shared_ptr<AnalyticLevelInfo>> map;
};
}  // namespace

// Returns a reference to the shared map, so what one handler stores under kLevelInfo is what the
// next one finds.
std::map<std::string, std::shared_ptr<AnalyticLevelInfo>>& ScAnalyticsListener::dataContainers() {
    return engine::RuntimeStatic<Containers, ScAnalyticsListener>().map;
}

// ---------------------------------------------------------------- names

std::string ScAnalyticsListener::GetStageType(const SelectedLevel& selectedLevel) {
    // The quest test comes first, so a quest level that is also final is still named "Quest".
    if (selectedLevel.isQuest) return "Quest";
    return selectedLevel.isFinal ? "Compiled" : "Story";
}

std::string ScAnalyticsListener::GetDifficultyType(const SelectedLevel& selectedLevel) {
    return selectedLevel.stage == 0 ? "Easy" : "Hard";
}

// The result is the key by which entries are found in the saved file, so changing its form would
// cut levels off from their stored counts. With level name A and stage name B, a plain level gives
// "A-B-Story" and a final one with stage 0 gives "A-B-Compiled-Easy".
std::string ScAnalyticsListener::GetLevelName(const SelectedLevel& selectedLevel) {
    std::string name =
        selectedLevel.levelName() + "-" + selectedLevel.stageName() + "-" + GetStageType(selectedLevel);
    if (selectedLevel.isFinal) name += "-" + GetDifficultyType(selectedLevel);
    return name;
}

// ---------------------------------------------------------------- the file

std::string ScAnalyticsListener::GetAnalyticsDataPath() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / kFileName).string();
}

bool ScAnalyticsListener::LoadAnalyticsData(std::string* error) {
    const std::string path = GetAnalyticsDataPath();
    std::error_code ec;
    // A first run writes an empty data set and then reads it back, so it goes through the same
    // parsing as later runs.
    if (!std::filesystem::exists(path, ec)) {
        // A failed first write shows up as the read failure below.
        (void)engine::WriteFileAtomic(path, engine::ToJson(AnalyticData{}));
    }
    std::string text;
    if (!engine::ReadFile(path, text)) {
        if (error) *error = "cannot read " + std::string(kFileName);
        return false;
    }
    // Parsed into a local so that a malformed file leaves the data already held in data_
    // untouched.
    AnalyticData loaded;
    if (!ParseAnalyticsData(text, loaded, error)) return false;
    data_ = std::move(loaded);
    return true;
}

bool ScAnalyticsListener::ParseAnalyticsData(std::string_view text, AnalyticData& into, std::string* error) {
    std::string why;
    if (!engine::FromJson(text, into, &why)) {
        if (error) *error = std::string(kFileName) + " is malformed: " + why;
        return false;
    }
    // A null entry would have nothing to count into.
    std::erase(into.levelInfos, nullptr);
    return true;
}

bool ScAnalyticsListener::SaveAnalyticsData() {
    // With nothing loaded there is nothing to write, and the file on disk stays as it is.
    if (!data_) return false;
    if (!engine::WriteFileAtomic(GetAnalyticsDataPath(), engine::ToJson(*data_))) {
        engine::Log::Warning("Level analytics: the file could not be written; the next save tries again");
        return false;
    }
    return true;
}

// Makes one attempt to load when no data is held and returns null if that fails too, so callers
// have to test the result. The pointer leads into data_ and should not be kept across another
// load.
AnalyticData* ScAnalyticsListener::Data() {
    if (!data_) {
        engine::Log::Warning(
            "Analytic Data not found, this is not suspose to happen, please ask developer to check about "
            "it.");
        std::string error;
        if (!LoadAnalyticsData(&error)) engine::Log::Warning("Level analytics: " + error);
    }
    return data_ ? &*data_ : nullptr;
}

// Hands out the stored entry itself, not a copy; changes made through it are part of the next
// save.
std::shared_ptr<AnalyticLevelInfo> ScAnalyticsListener::GetLevelInfo(std::string_view levelName) {
    AnalyticData* data = Data();
    if (!data) return nullptr;
    for (const auto& info : data->levelInfos)
        if (info && info->levelName == levelName) return info;
    return nullptr;
}

// Searches the data passed in and triggers no load. 0 stands both for a level without an entry and
// for one never lost.
int ScAnalyticsListener::GetNumOfTries(std::string_view levelName, const AnalyticData& data) {
    for (const auto& info : data.levelInfos)
        if (info && info->levelName == levelName) return info->numOfTriesToComplete;
    return 0;
}

// ---------------------------------------------------------------- start-up and registration

void ScAnalyticsListener::Init() {
    std::string error;
    // A failed load switches the handlers off for the run, the save included, so a file that could
    // not be parsed is not overwritten with new data.
    if (!LoadAnalyticsData(&error)) {
        engine::Log::Warning("Level analytics off for this run: " + error);
        initSuccess = false;
        return;
    }
    gameAnalytic.StartTracking();
    initSuccess = true;
}

// Waits frame by frame for the town, then the result screen, then the main controller. The waits
// run one after another, so OnSaveGame is not heard until the first two have appeared. Each
// listener is removed before it is added, which leaves one registration if the routine runs again.
engine::Routine ScAnalyticsListener::RegisterListeners() {
    co_await engine::NextFrame{};
    while (!VillageController::Instance()) co_await engine::NextFrame{};
    if (VillageController* town = VillageController::Instance()) {
        town->OnGoingBattle.RemoveListener(this, &ScAnalyticsListener::ScAnalyticsListener_OnGoingBattle);
        town->OnGoingBattle.AddListener(this, &ScAnalyticsListener::ScAnalyticsListener_OnGoingBattle);
    }
    co_await engine::NextFrame{};
    while (!UIResultController::Instance()) co_await engine::NextFrame{};
    if (UIResultController* result = UIResultController::Instance()) {
        result->OnShowResult.RemoveListener(this, &ScAnalyticsListener::Instance_OnShowResult);
        result->OnShowResult.AddListener(this, &ScAnalyticsListener::Instance_OnShowResult);
    }
    co_await engine::NextFrame{};
    while (!MainController::Instance()) co_await engine::NextFrame{};
    if (MainController* main = MainController::Instance()) {
        main->OnSaveGame.RemoveListener(this, &ScAnalyticsListener::Instance_OnSaveGame);
        main->OnSaveGame.AddListener(this, &ScAnalyticsListener::Instance_OnSaveGame);
    }
}

void ScAnalyticsListener::RemoveListeners() {
    // Each controller is looked up again, since it may already be gone by now.
    if (VillageController* town = VillageController::Instance())
        town->OnGoingBattle.RemoveListener(this, &ScAnalyticsListener::ScAnalyticsListener_OnGoingBattle);
    if (UIResultController* result = UIResultController::Instance())
        result->OnShowResult.RemoveListener(this, &ScAnalyticsListener::Instance_OnShowResult);
    if (MainController* main = MainController::Instance())
        main->OnSaveGame.RemoveListener(this, &ScAnalyticsListener::Instance_OnSaveGame);
}

// ---------------------------------------------------------------- the handlers

void ScAnalyticsListener::ScAnalyticsListener_OnGoingBattle(int, SelectedLevel selectedLevel,
                                                            PlayerController* player) {
    if (!initSuccess) return;
    const std::string name = GetLevelName(selectedLevel);
    if (Global::showLog) engine::Log::Info("Send analytics using this " + name);
    std::shared_ptr<AnalyticLevelInfo> info = GetLevelInfo(name);
    if (!info) {
        AnalyticData* data = Data();
        if (!data) return;
        info = std::make_shared<AnalyticLevelInfo>();
        info->levelName = name;
        // The level is taken when the entry is created and not updated later, so the report
        // carries the player's level at the first recorded attempt, not at the win. Without a
        // player it is 0.
        PlayerController* knight = player ? player : PlayerController::Instance();
        info->playerLevel = knight ? knight->level : 0;
        data->levelInfos.push_back(info);
    }
    // A null here makes the result handler skip a level that was completed before.
    dataContainers()[kLevelInfo] = info->isCompleted ? nullptr : info;
}

void ScAnalyticsListener::Instance_OnShowResult(PlayerController* player, int mainState) {
    // The result screen also opens in the town, for the idle reward.
    if (mainState != static_cast<int>(MainController::State::BATTLE) || !initSuccess) return;
    auto& containers = dataContainers();
    auto it = containers.find(kLevelInfo);
    if (it == containers.end() || !it->second) return;
    std::shared_ptr<AnalyticLevelInfo> info = it->second;
    PlayerController* knight = player ? player : PlayerController::Instance();
    const auto& stats = knight ? knight->charStats() : nullptr;
    // No HP left means the battle was lost. Two defeats and then a win report 2 tries: the winning
    // attempt is not counted. With the slot emptied, the next attempt counts only after
    // OnGoingBattle has filled it again.
    if (stats && stats->HP() <= 0.0f) {
        ++info->numOfTriesToComplete;
        it->second = nullptr;  // the attempt is counted once
        return;
    }
    // A win does not empty the slot, so this test is what keeps a second result screen from
    // sending the events again.
    if (info->isCompleted) return;
    info->isCompleted = true;
    levelCompletedEventData.clear();
    levelCompletedEventData.emplace_back(kLevelName, info->levelName);
    levelCompletedEventData.emplace_back(kNumOfTries, static_cast<int>(info->numOfTriesToComplete));
    levelCompletedEventData.emplace_back(kPlayerLevel, static_cast<int>(info->playerLevel));
    // A missing manager costs only the custom event; the two hits below still go out. The level is
    // already marked completed by now, so nothing is sent again later.
    if (Quillora::BaseAnalyticsManager* manager = Quillora::BaseAnalyticsManager::Instance())
        manager->SendCustomEvent(kLevelCompleted, levelCompletedEventData);
    else
        engine::Log::Warning("Level analytics: no analytics manager in the scene");
    gameAnalytic.SendEventHit(info->levelName, kPlayerLvlAction, std::to_string(info->playerLevel));
    gameAnalytic.SendEventHit(info->levelName, kNumOfTriesAction, std::to_string(info->numOfTriesToComplete));
}

void ScAnalyticsListener::Instance_OnSaveGame() {
    // Counts live in memory between game saves and reach the file only here.
    if (initSuccess) (void)SaveAnalyticsData();
}
