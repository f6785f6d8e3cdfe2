// A stage's own lines in a real run of the executable: the line before the fight opens the box
// while the battle waits, holds against taps until its timer ends it, the fight runs only after
// it; the line after the fight is answered by a tap and the knight goes home. One seed, one run.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/GameRun.h"

namespace {

using StageRun = testing_support::GameRun;

StageRun PlayFirstStage() {
    return testing_support::RunHeadlessGame(SATCHELIER_EXE, "--seed 5 --play-stage 1-1",
                                            testing_support::DeveloperSettings(true),
                                            "satchelier-stage-lines");
}

/// Index of the first event of that kind (with that field value) at or after `from`; -1 when none.
int Find(const StageRun& run, const std::string& kind, const char* field = nullptr,
         const nlohmann::json& value = {}, int from = 0) {
    for (int i = from; i < static_cast<int>(run.events.size()); ++i) {
        const auto& e = run.events[i];
        if (e.value("event", "") != kind) continue;
        if (!field || (e.contains(field) && e[field] == value)) return i;
    }
    return -1;
}

TEST(StageLinesRun, TheLinesBeforeAndAfterTheFightGoThroughTheBoxAndTheKnightComesHome) {
    const StageRun a = PlayFirstStage();
    ASSERT_EQ(a.code, 0) << "see " << a.dir << "/out.txt";
    ASSERT_FALSE(a.events.empty());

    const int pre = Find(a, "dialogue", "line", "FLORET_PRE_1");
    const int fight = Find(a, "battle_state", "state", 2);  // BATTLE
    const int firstBlow = Find(a, "blow");
    ASSERT_GE(pre, 0) << "the line before the fight; see " << a.dir << "/out.txt";
    ASSERT_GT(fight, pre) << "the fight waits for the line";
    ASSERT_GT(firstBlow, fight);
    // The timed line refuses the taps made while it runs: the box still shows it afterwards.
    const int tap = Find(a, "press", "on", "next", pre);
    ASSERT_GE(tap, 0);
    EXPECT_LT(tap, fight);
    EXPECT_LT(a.events[tap].value("t", 0.0) + 1.0, a.events[fight].value("t", 0.0))
        << "a tap did not cut the two-second line short";

    const int post = Find(a, "dialogue", "line", "FLORET_POST_0", fight);
    ASSERT_GE(post, 0) << "the line after the fight; see " << a.dir << "/out.txt";
    EXPECT_GT(post, Find(a, "kills")) << "said once the lane is clear";
    const int answer = Find(a, "press", "on", "next", post);
    ASSERT_GE(answer, 0);
    const int result = Find(a, "press", "on", "result", answer);
    EXPECT_GT(result, answer) << "the result screen comes after the line is answered";
    EXPECT_GT(Find(a, "main_state", "state", 1, post), post) << "back to the town (VILLAGE)";
    EXPECT_EQ(Find(a, "dialogue", "line", "FLORET_PRE_1", pre + 1), -1) << "each line once";

    const StageRun b = PlayFirstStage();
    ASSERT_FALSE(b.events.empty());
    EXPECT_EQ(a.events.back().value("md5", "a"), b.events.back().value("md5", "b"))
        << "see " << a.dir << " and " << b.dir;
    std::filesystem::remove_all(a.dir);
    std::filesystem::remove_all(b.dir);
}

}  // namespace
