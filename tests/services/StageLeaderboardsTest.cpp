// Stage leaderboards: the route table's keys and the submission of a won final's time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/services/DummyGameServiceHandler.h"
#include "game/services/GameServiceManager.h"
#include "game/services/ScLeaderboardsListener.h"
#include "tests/services/ServicesFixture.h"

namespace {

using Quillora::GameServices::GameServiceManager;

// Checks that winning a route's final stage sends its time to the right leaderboard. The fixture
// puts a recording handler in the game service's static slot and adds the listener to the scene;
// Win then raises the battle's completion event, and the listener turns the level into a key and
// submits through that slot. The handler must be in place before a win is raised, and the slot is
// emptied again on teardown.
class RecordingHandler : public Quillora::GameServices::DummyGameServiceHandler {
  public:
    std::vector<std::pair<std::string, std::int64_t>> times;
    bool fail = false;
    void SubmitTimeToLeaderboard(const std::string& id, std::int64_t seconds) override {
        // Throwing in place of recording lets the last test show that the listener catches the
        // error, so Invoke returns normally.
        if (fail) throw std::runtime_error("service down");
        times.emplace_back(id, seconds);
    }
};

class StageLeaderboards : public ServicesFixture {
  protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The order fixes the level numbers used in Win: 0 is Vilery, 1 is Caldemount Highway, and
        // 2 is Nowhere Road, which has no key in the table.
        UseRoutes({"Vilery", "Caldemount Highway", "Nowhere Road"});
        handler = std::make_shared<RecordingHandler>();
        GameServiceManager::gameServiceHandler = handler;
        listener = engine::GameObject::Create("Listeners")->AddComponent<ScLeaderboardsListener>();
        Step(kFrame);
    }
    void TearDown() override {
        // The slot is static and would outlast the test, so it is cleared before the base
        // teardown. The fixture's own pointer keeps the recorder alive until the fixture goes.
        GameServiceManager::gameServiceHandler.reset();
        ServicesFixture::TearDown();
    }
    void Win(SelectedLevel level, float seconds) { battle->OnSetStageComplete.Invoke(level, seconds); }

    std::shared_ptr<RecordingHandler> handler;
    ScLeaderboardsListener* listener = nullptr;
};

TEST_F(StageLeaderboards, TheTableGivesEachRouteItsKeys) {
    struct Case {
        const char* route;
        // Index 0 gives the plain key. Index 1 and the out-of-range index 7 both give the "_hard"
        // key.
        int stage;
        const char* key;
    };
    const Case cases[] = {
        {"Vilery", 0, "leaderboard_vilery"},
        {"Vilery", 1, "leaderboard_vilery_hard"},
        {"Vilery", 7, "leaderboard_vilery_hard"},
        {"Caldemount Highway", 1, "leaderboard_caldemount_highway_hard"},
        {"Siren's Shore", 0, "leaderboard_sirens_shore"},
        // Keys that do not follow their route's name.
        {"Ruvavoz Iziruv", 0, "leaderboard_galesip_summit"},
        {"Rovu Ruvoduz", 1, "leaderboard_puff_pasture_hard"},
        // A sample route outside the original table, by the key rule.
        {"Lantern Ring", 0, "leaderboard_lantern_ring"},
        // The match is exact and case-sensitive.
        {"vilery", 0, ""},
        {"Vilery ", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        engine::Log::ClearCaptured();
        EXPECT_EQ(ScLeaderboardsListener::LeaderboardKey(c.route, c.stage), c.key);
        // A lookup that finds nothing returns the empty key and logs one line; a successful lookup
        // logs none.
        EXPECT_EQ(engine::Log::Count("selectedLevel.levelName:"), std::string(c.key).empty() ? 1 : 0);
    }
}

TEST_F(StageLeaderboards, AWonFinalSubmitsItsTruncatedTimeOnceAndOtherStagesNothing) {
    // The third argument marks a final. Both wins here have it false, and the second sets the
    // fourth flag to show that this one does not cause a submission.
    Win(SelectedLevel(0, 0, false, false), 50.0f);
    Win(SelectedLevel(0, 1, false, true), 50.0f);
    EXPECT_TRUE(handler->times.empty()) << "only finals count";
    // Seconds are cut, not rounded: 83.9 becomes 83 and 120.99 becomes 120, where rounding would
    // give 84 and 121. The second argument picks the plain or the hard board.
    Win(SelectedLevel(0, 0, true, false), 83.9f);
    Win(SelectedLevel(0, 1, true, false), 120.99f);
    Win(SelectedLevel(1, 1, true, true), 61.5f);
    const std::vector<std::pair<std::string, std::int64_t>> expected{
        {"leaderboard_vilery", 83},
        {"leaderboard_vilery_hard", 120},
        {"leaderboard_caldemount_highway_hard", 61}};
    EXPECT_EQ(handler->times, expected);
}

TEST_F(StageLeaderboards, AMissingRouteStillCallsWithTheEmptyKeyAndLogsOnce) {
    engine::Log::ClearCaptured();
    Win(SelectedLevel(2, 0, true, false), 10.0f);
    ASSERT_EQ(handler->times.size(), 1u);
    EXPECT_EQ(handler->times[0].first, "");
    EXPECT_EQ(engine::Log::Count("selectedLevel.levelName: Nowhere Road"), 1);
}

TEST_F(StageLeaderboards, EnablingTwiceKeepsOneSubscriptionAndDisablingDropsIt) {
    // Two off-and-on cycles would leave extra subscriptions if enabling merely added one, and the
    // single win below would then be recorded more than once.
    listener->setEnabled(false);
    listener->setEnabled(true);
    listener->setEnabled(false);
    listener->setEnabled(true);
    Step(kFrame);
    Win(SelectedLevel(0, 0, true, false), 5.0f);
    EXPECT_EQ(handler->times.size(), 1u);
    listener->setEnabled(false);
    // The count staying at 1 shows that the disabled listener no longer hears the event.
    Win(SelectedLevel(0, 0, true, false), 5.0f);
    EXPECT_EQ(handler->times.size(), 1u);
}

TEST_F(StageLeaderboards, AFailingSubmissionIsLoggedAndTheBattleGoesOn) {
    handler->fail = true;
    engine::Log::ClearCaptured();
    Win(SelectedLevel(0, 0, true, false), 5.0f);
    EXPECT_EQ(engine::Log::Count("Not able to submit leaderboard Vilery"), 1);
}

}  // namespace
