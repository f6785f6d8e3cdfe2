// The developer's stage runner, as the executable runs it: a seeded run prints the same events
// and digest twice, a route past its bound ends with the watchdog's line and a failure code, and
// the option is refused while the developer setting is off.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/LoopbackSettings.h"

namespace {

struct StageRun {
    int code = -1;
    std::vector<nlohmann::json> events;
    std::string dir;
};

StageRun PlayStage(const std::string& extra, bool developer = true) {
    StageRun run;
    run.dir = testing_support::MakeTempDir("satchelier-play-stage");
    testing_support::WriteLoopbackSettings(run.dir, {{"developer", {{"enabled", developer}}}});
    const std::string cmd = std::string("\"") + SATCHELIER_EXE + "\" --headless --seed 5 --play-stage 1-1 " +
                            extra + " --data-dir \"" + run.dir + "\" > \"" + run.dir + "/out.txt\" 2>&1";
    const int status = std::system(cmd.c_str());
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(run.dir + "/out.txt");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("{\"t\":", 0) == 0) run.events.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

std::vector<std::string> Kinds(const StageRun& run) {
    std::vector<std::string> out;
    for (const auto& e : run.events)
        if (e.is_object()) out.push_back(e.value("event", ""));
    return out;
}

bool Has(const StageRun& run, const std::string& kind) {
    const auto kinds = Kinds(run);
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

TEST(PlayStageRun, ASeededStageReplaysToTheSameDigest) {
    const StageRun a = PlayStage("");
    const StageRun b = PlayStage("");
    ASSERT_FALSE(a.events.empty()) << "see " << a.dir << "/out.txt";
    ASSERT_EQ(a.events.back().value("event", ""), "digest") << "see " << a.dir << "/out.txt";
    EXPECT_TRUE(a.code == 0 || a.code == 3) << "see " << a.dir << "/out.txt";
    EXPECT_EQ(a.code, b.code);
    EXPECT_EQ(a.events.back().value("md5", "a"), b.events.back().value("md5", "b"))
        << "see " << a.dir << " and " << b.dir;
    // What a run shows: the stage starting, the fight's states and the enemies it spawned.
    EXPECT_EQ(a.events.front().value("event", ""), "start");
    EXPECT_TRUE(Has(a, "battle_state"));
    EXPECT_TRUE(Has(a, "spawn"));
    EXPECT_TRUE(Has(a, "script"));
    if (a.code == 0) {
        EXPECT_EQ(a.events.back().value("result", ""), "ended");
    }
}

TEST(PlayStageRun, ARoutePastItsBoundEndsWithTheWatchdog) {
    const StageRun run = PlayStage("--seconds 8");
    EXPECT_EQ(run.code, 3) << "see " << run.dir << "/out.txt";
    const auto dogAt = std::find_if(run.events.begin(), run.events.end(), [](const nlohmann::json& e) {
        return e.value("event", "") == "watchdog";
    });
    ASSERT_NE(dogAt, run.events.end()) << "see " << run.dir << "/out.txt";
    const nlohmann::json& dog = *dogAt;
    EXPECT_EQ(dog.value("areaCount", -9), 0);
    EXPECT_GE(dog.value("batchCount", -9), 0);
    EXPECT_FALSE(dog.value("waitsFor", "").empty());
    EXPECT_EQ(run.events.back().value("result", ""), "watchdog");
}

TEST(PlayStageRun, IsRefusedWithoutTheDeveloperSetting) {
    const StageRun run = PlayStage("--seconds 8", false);
    EXPECT_NE(run.code, 0);
    EXPECT_TRUE(run.events.empty());
}

}  // namespace
