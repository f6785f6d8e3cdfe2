#pragma once
// Level analytics: per route stage, the defeats before the first clear and the player's level at
// the first attempt, kept in "AnalyticsData.txt" in the data folder. The first clear of a stage
// sends one "LevelCompleted" event to the analytics manager.
//
// Rules:
// - Init loads the file (making an empty one when there is none). A file that cannot be read or
//   parsed leaves the listener off for the run: it counts, sends and writes nothing, and the
//   file is left as it is.
// - Leaving the town makes the stage's record current ("level_info"); a defeat counts one try and
//   clears it, a first victory marks the record completed and sends the event. A completed record
//   is never current again.
// - The file is rewritten after every game save, whole and atomically (a half-written file would
//   read as malformed and silence the listener for good); a failed write is logged and retried
//   at the next save.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "game/frame/BaseListener.h"
#include "game/records/SelectedLevel.h"
#include "game/services/AnalyticData.h"
#include "game/services/BaseAnalyticsManager.h"
#include "game/services/GameAnalytic.h"

class PlayerController;

class ScAnalyticsListener : public Quillora::BaseListener {
  public:
    static constexpr const char* kLevelCompleted = "LevelCompleted";
    static constexpr const char* kLevelInfo = "level_info";
    static constexpr const char* kLevelName = "level_name";
    static constexpr const char* kNumOfTries = "num_of_tries_to_complete";
    static constexpr const char* kPlayerLevel = "player_level";
    static constexpr const char* kPlayerLvlAction = "Player lvl";
    static constexpr const char* kNumOfTriesAction = "Num of tries";
    static constexpr const char* kFileName = "AnalyticsData.txt";

    /// The record of the level being played under "level_info", or nothing.
    static std::map<std::string, std::shared_ptr<AnalyticLevelInfo>>& dataContainers();

    bool initSuccess = false;
    Quillora::AnalyticsParameters levelCompletedEventData;
    Quillora::GameAnalytic::DummyGameAnalytic gameAnalytic;

    /// Loads the file; on any failure the listener stays off for the run.
    void Init() override;
    /// Subscribes, a frame apart, to the town's departure, the result screen and the save.
    engine::Routine RegisterListeners() override;
    void RemoveListeners() override;

    void ScAnalyticsListener_OnGoingBattle(int worldIndex, SelectedLevel selectedLevel,
                                           PlayerController* player);
    void Instance_OnShowResult(PlayerController* player, int mainState);
    void Instance_OnSaveGame();

    /// <route>-<stage>-<Story|Compiled|Quest>[-Easy|-Hard].
    static std::string GetLevelName(const SelectedLevel& selectedLevel);
    static std::string GetStageType(const SelectedLevel& selectedLevel);
    static std::string GetDifficultyType(const SelectedLevel& selectedLevel);
    /// The first record with that name, or null.
    std::shared_ptr<AnalyticLevelInfo> GetLevelInfo(std::string_view levelName);
    /// Reads the file into the listener (making an empty one first when missing); false with the
    /// reason in `error` when it cannot be read or parsed.
    bool LoadAnalyticsData(std::string* error);
    /// Writes the data over the file; false (logged) when the write fails.
    bool SaveAnalyticsData();
    /// Reads the file's text; false with the reason in `error` when it is malformed.
    static bool ParseAnalyticsData(std::string_view text, AnalyticData& into, std::string* error);
    static std::string GetAnalyticsDataPath();
    /// The data held; loads again (with a warning) when none is held. Null when nothing loads.
    AnalyticData* Data();
    /// Tries of the named record in `data`; 0 when there is none.
    static int GetNumOfTries(std::string_view levelName, const AnalyticData& data);

    std::string_view typeName() const override { return "ScAnalyticsListener"; }

  private:
    std::optional<AnalyticData> data_;
};
