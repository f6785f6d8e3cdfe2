// The tour's town part on a fresh game: the name entry, then every town screen and service a
// player reaches by taps in the first world, each opened and closed by its own buttons and laid
// out inside the screen; what the first world holds back is named as waiting for progress.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"

namespace {
using testing_support::GameRun;

GameRun TownTour() {
    return testing_support::RunHeadlessGame(SATCHELIER_EXE, "--seed 7 --play-tour-town",
                                            testing_support::DeveloperSettings(true),
                                            "satchelier-play-tour-town");
}

TEST(PlayTourTownRun, AFreshGameOpensAndClosesEveryTownScreenByTaps) {
    const GameRun run = TownTour();
    ASSERT_FALSE(run.events.empty()) << "see " << run.dir << "/out.txt and log.txt";
    const nlohmann::json& digest = run.events.back();
    ASSERT_EQ(digest.value("event", ""), "digest") << "see " << run.dir << "/out.txt";
    EXPECT_EQ(run.code, 0) << digest.dump();
    EXPECT_EQ(digest.value("result", ""), "every town step reached");

    std::set<std::string> reached, gated;
    std::map<std::string, int> openScreens;  // by step: opened minus closed
    for (const nlohmann::json& e : run.events) {
        const std::string event = e.value("event", "");
        const std::string step = e.value("step", "");
        EXPECT_NE(event, "layout_fault") << e.dump();
        if (event == "step" && e.value("reached", false)) reached.insert(step);
        if (event == "gated") gated.insert(step);
        if (event == "screen") openScreens[step] += e.value("open", false) ? 1 : -1;
    }
    for (const char* step : {"name entry", "town", "settings", "statistics", "ranking", "shop", "inn",
                             "pet adoption", "quest box", "notice board"})
        EXPECT_TRUE(reached.count(step)) << step << " (see " << run.dir << "/out.txt)";
    // The first world keeps the bottom bar switched off and the forge unbuilt.
    for (const char* step : {"profile", "bag", "premium shop", "card", "blacksmith", "alchemy"})
        EXPECT_TRUE(gated.count(step)) << step;
    for (const auto& [step, open] : openScreens) EXPECT_LE(open, 0) << step << " left a screen open";

    const GameRun again = TownTour();
    ASSERT_FALSE(again.events.empty());
    EXPECT_EQ(again.events.back().value("md5", "b"), digest.value("md5", "a"))
        << "see " << run.dir << " and " << again.dir;
}

}  // namespace
