// A headless start-up of the built game signs in to the game service on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/GameRun.h"

namespace {

TEST(ServicesStartupRun, SignsInLogsThePlayerAndReachesTheGameStateWithoutAWarning) {
    const testing_support::GameRun run =
        testing_support::RunHeadlessGame(SATCHELIER_EXE, "--frames 300", {}, "satchelier-services-startup");
    ASSERT_EQ(run.code, 0) << "see " << run.dir;
    auto logged = [&](const std::string& text) {
        return std::any_of(run.log.begin(), run.log.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    const auto id = std::find_if(run.log.begin(), run.log.end(), [](const std::string& line) {
        return line.find("Player Id:") != std::string::npos;
    });
    ASSERT_NE(id, run.log.end()) << "see " << run.dir;
    EXPECT_NE(id->substr(id->find("Player Id:") + 10), "") << "a signed-in player has an id";
    EXPECT_TRUE(logged("Start-up: Game state"));
    for (const std::string& line : run.log) {
        // The web requests meet the closed loopback port; everything else is quiet.
        if (line.find("failed (network)") != std::string::npos) continue;
        EXPECT_EQ(line.find("warning: "), std::string::npos) << line;
        EXPECT_EQ(line.find("error: "), std::string::npos) << line;
    }
}

}  // namespace
