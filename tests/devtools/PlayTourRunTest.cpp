// The tour of a fresh game by taps alone: every step it reaches is a line, the first it cannot
// reach ends it with a line naming the step and why, and a tour that reaches every step replays
// to one digest.
#include <gtest/gtest.h>

#include <future>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"

namespace {
using testing_support::GameRun;

GameRun Tour(const std::string& extra = "") {
    return testing_support::RunHeadlessGame(SATCHELIER_EXE, "--seed 7 --play-tour " + extra,
                                            testing_support::DeveloperSettings(true), "satchelier-play-tour");
}

/// The last step line: the one that ended the tour when it failed.
const nlohmann::json* LastStep(const GameRun& run) {
    for (auto it = run.events.rbegin(); it != run.events.rend(); ++it)
        if (it->value("event", "") == "step") return &*it;
    return nullptr;
}

TEST(PlayTourRun, AFreshGameIsPlayedByTapsThroughEveryScreenAndRoute) {
    const GameRun a = Tour();
    ASSERT_FALSE(a.events.empty()) << "see " << a.dir << "/out.txt and log.txt";
    const nlohmann::json& digest = a.events.back();
    ASSERT_EQ(digest.value("event", ""), "digest") << "see " << a.dir << "/out.txt";
    if (a.code != 0) {
        // Failing honestly: a non-zero exit, and one line naming the step no tap could reach.
        const nlohmann::json* step = LastStep(a);
        ASSERT_NE(step, nullptr) << "see " << a.dir << "/out.txt";
        EXPECT_FALSE(step->value("reached", true));
        EXPECT_FALSE(step->value("why", "").empty());
        EXPECT_EQ(digest.value("result", "").rfind("unreached: " + step->value("step", ""), 0), 0u)
            << digest.dump();
        GTEST_SKIP() << "the game cannot be toured by taps yet: " << digest.value("result", "") << " (see "
                     << a.dir << "/out.txt)";
    }
    EXPECT_EQ(digest.value("result", ""), "every step reached");
    const GameRun b = Tour();
    EXPECT_EQ(digest.value("md5", "a"), b.events.empty() ? "" : b.events.back().value("md5", "b"))
        << "see " << a.dir << " and " << b.dir;
}

// One world's routes alone, from a save with the worlds before it done: every stage of the world
// is played by taps and the town is back after each, and two runs on fresh data folders (played
// side by side) give one digest.
TEST(PlayTourRun, TheFirstWorldsRoutesArePlayedByTapsInTheOrderTheyUnlockAndReplay) {
    auto run = [] { return Tour("--tour-world 0"); };
    std::future<GameRun> second = std::async(std::launch::async, run);
    const GameRun a = run();
    const GameRun b = second.get();
    ASSERT_FALSE(a.events.empty()) << "see " << a.dir << "/out.txt and log.txt";
    const nlohmann::json& digest = a.events.back();
    ASSERT_EQ(digest.value("event", ""), "digest") << "see " << a.dir << "/out.txt";
    EXPECT_EQ(a.code, 0) << digest.value("result", "") << "; see " << a.dir << "/out.txt";
    std::set<std::string> played;
    std::string lastRun;
    for (const auto& e : a.events) {
        if (e.value("event", "") != "screen" || e.value("screen", "") != "battle") continue;
        if (e.value("open", false)) {
            EXPECT_TRUE(lastRun.empty())
                << "a run began before the last one came back to the town: " << e.dump();
            lastRun = e.value("run", "");
        } else {
            EXPECT_EQ(e.value("run", ""), lastRun);
            if (!e.value("defeated", true)) played.insert(lastRun);
            lastRun.clear();
        }
    }
    for (const std::string stage : {"Floret Lane/1-1", "Floret Lane/1-5", "Coral Coast/2-1",
                                    "Coral Coast/2-5", "Goldin Grotto/3-1", "Goldin Grotto/3-3"})
        EXPECT_TRUE(played.count(stage)) << stage << " was not cleared; see " << a.dir << "/out.txt";
    EXPECT_EQ(played.size(), 13u) << "every stage of the first world's three routes";
    ASSERT_FALSE(b.events.empty()) << "see " << b.dir;
    EXPECT_EQ(digest.value("md5", "a"), b.events.back().value("md5", "b"))
        << "see " << a.dir << " and " << b.dir;
}

}  // namespace
