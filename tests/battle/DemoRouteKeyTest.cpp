// The developer key F2 switches between the town and the first route's first stage, and only while
// the developer setting is on: players never have it.
#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "game/devtools/DeveloperMode.h"
#include "tests/battle/BattleFixture.h"

namespace {

class DemoRouteKeyTest : public BattleFixture {
  protected:
    void TearDown() override {
        // The setting is reached through a global accessor and would outlast this test, so it is
        // switched off even if an assertion ended the body early.
        engine::Settings::Get().Set(kDeveloperEnabledKey, false);
        BattleFixture::TearDown();
    }
};

TEST_F(DemoRouteKeyTest, F2EntersTheFirstStageOnlyWithTheDeveloperSettingOn) {
    // A level is chosen first, so the lack of one cannot be why the first press does nothing.
    main->setCurSelectedLevel(SelectedLevel(0, kLongStage, false, false));
    Press(MainController::kDemoRouteKey);
    // The condition is never met, so the full 0.5 s passes and a delayed change of state would
    // show.
    StepUntil([&] { return false; }, 0.5);
    EXPECT_FALSE(main->isChangingState) << "the key does nothing for players";
    EXPECT_EQ(main->CurState(), MainController::State::VILLAGE);

    engine::Settings::Get().Set(kDeveloperEnabledKey, true);
    Press(MainController::kDemoRouteKey);
    // Waiting for isChangingState to drop as well keeps the second press from landing in the
    // middle of a change.
    StepUntil([&] { return main->CurState() == MainController::State::BATTLE && !main->isChangingState; });
    ASSERT_EQ(main->CurState(), MainController::State::BATTLE);
    ASSERT_TRUE(main->CurSelectedLevel());
    EXPECT_EQ(main->CurSelectedLevel()->level, 0);
    EXPECT_EQ(main->CurSelectedLevel()->stage, 0);
    ASSERT_NE(battle->CurStage(), nullptr);
    EXPECT_EQ(battle->CurStage()->name, "1-1");
    Press(MainController::kDemoRouteKey);
    StepUntil([&] { return main->CurState() == MainController::State::VILLAGE && !main->isChangingState; });
    EXPECT_EQ(main->CurState(), MainController::State::VILLAGE);
}

}  // namespace
