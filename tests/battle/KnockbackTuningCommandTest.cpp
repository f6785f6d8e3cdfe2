// The console's knockback tuning: there only with the developer setting, it retunes every runner
// (pooled ones too) and refuses any line that is not three numbers, with one log line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/DevConsole.h"
#include "game/devtools/SatchelierCommands.h"
#include "game/devtools/DeveloperMode.h"
#include "tests/battle/RunnerFixture.h"

namespace {

using engine::platform::DevConsole;

// Switches the developer setting on and off around the console and compares the three tuning
// values of the runners before and after a command. The setting and the console are shared by the
// whole process, so each test has to leave them switched off.
class KnockbackTuningCommand : public RunnerFixture {
  protected:
    // Withdraws the commands before the base fixture is taken down, or the next test would start
    // with them registered.
    void TearDown() override {
        SetDeveloper(false);
        RunnerFixture::TearDown();
    }
    // Changing the setting is not enough by itself: registration has to run again after it, both
    // to add the commands and to remove them.
    void SetDeveloper(bool on) {
        engine::Settings::Get().Set(kDeveloperEnabledKey, on);
        RegisterDeveloperCommands();
    }
    // Lists the fields in the order of the command's arguments, so "setkb 0.3 0.5 2" must read
    // back as 0.3, 0.5, 2.
    static std::vector<float> Tuning(RunnerController* r) {
        return {r->mtpTimer, r->modTimer, r->mtpKnockback};
    }
};

TEST_F(KnockbackTuningCommand, ExistsOnlyWhileTheDeveloperSettingIsOn) {
    DevConsole& console = DevConsole::Get();
    EXPECT_FALSE(console.Has("setkb")) << "shipped settings: no developer commands";
    EXPECT_FALSE(console.openable());
    EXPECT_FALSE(console.Run("setkb 1 1 1"));
    EXPECT_EQ(Tuning(pRunner), (std::vector<float>{0.2f, 0.6f, 1.0f}));

    SetDeveloper(true);
    EXPECT_TRUE(console.Has("setkb"));
    EXPECT_TRUE(console.openable());

    SetDeveloper(false);
    EXPECT_FALSE(console.Has("setkb"));
    EXPECT_FALSE(console.openable());
}

TEST_F(KnockbackTuningCommand, RetunesEveryRunnerAndTheNextKnockbackUsesIt) {
    SetDeveloper(true);
    EnemyController* running = MakeEnemy(300.0f);
    EnemyController* pooled = MakeEnemy(500.0f, "Pooled", false);
    // Guards the premise: if this runner were enabled, the test would say nothing about pooled
    // ones.
    ASSERT_FALSE(pooled->runner()->enabled());

    EXPECT_TRUE(DevConsole::Get().Run("setkb 0.3 0.5 2"));
    for (RunnerController* r : {pRunner, running->runner(), pooled->runner()})
        EXPECT_EQ(Tuning(r), (std::vector<float>{0.3f, 0.5f, 2.0f}));

    // 0.5 + 0.3 x sqrt(4) seconds, strength 2 x 4.
    running->runner()->Knockback(4.0f, false, false);
    EXPECT_FLOAT_EQ(running->runner()->timer(), 1.1f);
    EXPECT_FLOAT_EQ(running->runner()->knockbackMulti2, 8.0f);
}

TEST_F(KnockbackTuningCommand, ABadLineIsRefusedWithOneLogLineAndChangesNothing) {
    SetDeveloper(true);
    for (const char* line :
         {"setkb", "setkb 1 2", "setkb 1 2 3 4", "setkb a b c", "setkb 1 2 3x", "setkb 1,2,3",
          "setkb nan 1 1", "setkb 1 inf 1", "setkb 1e99 1 1", "setkb 0x1 1 1"}) {
        SCOPED_TRACE(line);
        // Empties the capture for each line, so the count of one covers this refusal alone.
        engine::Log::ClearCaptured();
        EXPECT_FALSE(DevConsole::Get().Run(line));
        EXPECT_EQ(engine::Log::Captured().size(), 1u);
        EXPECT_EQ(engine::Log::Count("setkb refused"), 1);
        // Lines such as "setkb 1 2 3x" begin with two good numbers, so unchanged values show that
        // nothing is applied until the whole line has been accepted.
        EXPECT_EQ(Tuning(pRunner), (std::vector<float>{0.2f, 0.6f, 1.0f}));
    }
    // Blanks around and between the numbers are fine; so are negatives and integers.
    EXPECT_TRUE(DevConsole::Get().Run("setkb  \t0.25   -1 3 "));
    EXPECT_EQ(Tuning(pRunner), (std::vector<float>{0.25f, -1.0f, 3.0f}));
}

}  // namespace
