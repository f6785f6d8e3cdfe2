// Level analytics: the file, the tries before a first clear, the "LevelCompleted" event.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/platform/Analytics.h"
#include "game/battle/UIResultController.h"
#include "game/services/BaseAnalyticsManager.h"
#include "game/services/ScAnalyticsListener.h"
#include "tests/services/ServicesFixture.h"

namespace {

constexpr int kBattle = static_cast<int>(MainController::State::BATTLE);
constexpr int kVillage = static_cast<int>(MainController::State::VILLAGE);

// The tests drive the listener through three game events: Leave raises the town's OnGoingBattle,
// Result raises OnShowResult, and OnSaveGame makes the listener write its file. SetUp leaves the
// listener out, so that a test can put a file at path before the listener starts and reads it.
class LevelAnalytics : public ServicesFixture {
  protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        UseRoutes({"Floret Lane", "Coral Coast"});
        GiveKnightHealth();
        // The level at the first attempt; a test raises it later to tell the recorded level from
        // the current one.
        knight->level = 7;
        result = engine::GameObject::Create("Result")->AddComponent<UIResultController>();
        engine::GameObject::Create("Analytics")->AddComponent<Quillora::PlatformAnalyticsManager>();
        path =
            (std::filesystem::path(engine::Application::persistentDataPath()) / "AnalyticsData.txt").string();
    }
    // Events may be raised only after these frames: four is the one frame plus one for each of the
    // three events the tests use.
    ScAnalyticsListener* MakeListener() {
        listener = engine::GameObject::Create("Listeners")->AddComponent<ScAnalyticsListener>();
        listener->Init();
        StepFrames(4, kFrame);  // one frame before the town, then one per event
        return listener;
    }
    // A file that cannot be opened reads as an empty string, so a missing file shows up as a
    // failed comparison.
    std::string File() const {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Leave(const SelectedLevel& level) { town->OnGoingBattle.Invoke(1, level, knight); }
    // The event carries no outcome, so the knight's health must be set before it is raised: 0
    // stands for a defeat, 100 for a win.
    void Result(bool won, int state = kBattle) {
        knight->charStats()->setHP(won ? 100.0f : 0.0f);
        result->OnShowResult.Invoke(knight, state);
    }
    const std::vector<engine::platform::AnalyticsEvent>& Events() {
        return engine::platform::Analytics::Get().events();
    }

    UIResultController* result = nullptr;
    ScAnalyticsListener* listener = nullptr;
    std::string path;
};

TEST_F(LevelAnalytics, TheFirstStartWritesAnEmptyFile) {
    // Without this check a file left by an earlier run could pass for the one written at the
    // start.
    ASSERT_FALSE(std::filesystem::exists(path));
    MakeListener();
    EXPECT_TRUE(listener->initSuccess);
    EXPECT_EQ(File(), R"({"levelInfos":[]})");
}

// Three attempts are played: two lost, the third won. The tries count the defeats before the
// clear, so the result is 2, and the level stays 7 although the knight is at 9 when it wins.
TEST_F(LevelAnalytics, DefeatsThenAClearSendOneEventWithTheTriesAndTheFirstAttemptsLevel) {
    MakeListener();
    // Both indices count from zero, while the name counts from one: stage 1 of route 0 becomes
    // "Floret Lane-1-2-Story".
    const SelectedLevel stage(0, 1);
    Leave(stage);
    Result(false);
    Result(false);  // the same attempt is counted once
    knight->level = 9;
    Leave(stage);
    Result(false);
    Leave(stage);
    Result(true);
    Result(true);
    ASSERT_EQ(Events().size(), 1u);
    const auto& event = Events()[0];
    EXPECT_EQ(event.name, "LevelCompleted");
    // Comparing whole vectors also fixes the order of the parameters.
    const std::vector<std::pair<std::string, engine::Variant>> expected{
        {"level_name", std::string("Floret Lane-1-2-Story")},
        {"num_of_tries_to_complete", 2},
        {"player_level", 7}};
    EXPECT_EQ(event.parameters, expected);

    EXPECT_EQ(File(), R"({"levelInfos":[]})") << "the file waits for the next save";
    main->OnSaveGame.Invoke();
    const std::string written =
        R"({"levelInfos":[{"levelName":"Floret Lane-1-2-Story","numOfTriesToComplete":2,"isCompleted":true,"playerLevel":7}]})";
    EXPECT_EQ(File(), written);

    // A completed level is never current again: later defeats and wins change nothing.
    Leave(stage);
    Result(false);
    Leave(stage);
    Result(true);
    main->OnSaveGame.Invoke();
    EXPECT_EQ(File(), written);
    EXPECT_EQ(Events().size(), 1u);
}

TEST_F(LevelAnalytics, NamesTellStoryFinalAndQuestStagesAndTheFinalsDifficulty) {
    struct Case {
        SelectedLevel level;
        const char* name;
    };
    // For a final, the second index picks the difficulty: 0 gives FINAL and Easy, 1 gives HARD and
    // Hard. The quest flag replaces "Compiled" with "Quest".
    const Case cases[] = {
        {SelectedLevel(0, 0), "Floret Lane-1-1-Story"},
        {SelectedLevel(1, 1, false, true), "Coral Coast-2-2-Quest"},
        {SelectedLevel(0, 0, true, false), "Floret Lane-Floret Lane FINAL-Compiled-Easy"},
        {SelectedLevel(0, 1, true, false), "Floret Lane-Floret Lane HARD-Compiled-Hard"},
        {SelectedLevel(0, 0, true, true), "Floret Lane-Floret Lane FINAL-Quest-Easy"},
    };
    for (const Case& c : cases) EXPECT_EQ(ScAnalyticsListener::GetLevelName(c.level), c.name);

    // The same stage as a quest and as a story stage keeps two records.
    MakeListener();
    // Leaving for a stage is enough to create its record, even with no result: four different
    // names give four records.
    Leave(SelectedLevel(0, 0));
    Leave(SelectedLevel(0, 0, false, true));
    Leave(SelectedLevel(0, 0, true, false));
    Leave(SelectedLevel(0, 1, true, false));
    ASSERT_NE(listener->Data(), nullptr);
    EXPECT_EQ(listener->Data()->levelInfos.size(), 4u);
}

TEST_F(LevelAnalytics, TheTownsIdleResultIsNoBattleResult) {
    MakeListener();
    Leave(SelectedLevel(0, 0));
    // The health is the same as for a real defeat and win; the state alone keeps these results
    // from counting.
    Result(false, kVillage);
    Result(true, kVillage);
    EXPECT_TRUE(Events().empty());
    main->OnSaveGame.Invoke();
    EXPECT_NE(File().find(R"("numOfTriesToComplete":0,"isCompleted":false)"), std::string::npos);
}

TEST_F(LevelAnalytics, AMalformedFileSilencesTheListenerAndStaysUntouched) {
    const std::string broken = R"({"levelInfos":[{"levelName":)";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // listener reads it.
    std::ofstream(path) << broken;
    engine::Log::ClearCaptured();
    MakeListener();
    EXPECT_FALSE(listener->initSuccess);
    EXPECT_EQ(engine::Log::Count("Level analytics off for this run"), 1);
    Leave(SelectedLevel(0, 0));
    Result(true);
    main->OnSaveGame.Invoke();
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(File(), broken);
}

TEST_F(LevelAnalytics, AFailedWriteKeepsTheDataForTheNextSave) {
    MakeListener();
    Leave(SelectedLevel(0, 0));
    Result(false);
    // A folder in the file's place makes the write fail.
    std::filesystem::remove(path);
    // The start has already written a file here, and it has to be removed before a folder can take
    // its name.
    std::filesystem::create_directory(path);
    engine::Log::ClearCaptured();
    main->OnSaveGame.Invoke();
    EXPECT_EQ(engine::Log::Count("could not be written"), 1);
    std::filesystem::remove(path);
    main->OnSaveGame.Invoke();
    // The one try was counted before the failed write, so finding it here shows that the failure
    // did not drop the record.
    EXPECT_NE(File().find(R"("levelName":"Floret Lane-1-1-Story","numOfTriesToComplete":1)"),
              std::string::npos);
}

}  // namespace
