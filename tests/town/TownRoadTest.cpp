// The road from a fresh game as the executable plays it: the first stage hurts the knight before
// its checkpoint, where Mira waits; she heals him once, he goes on at Go, and she is left behind.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/GameRun.h"

namespace {

using RoadRun = testing_support::GameRun;

RoadRun PlayRoad(int seed) {
    return testing_support::RunHeadlessGame(SATCHELIER_EXE, "--seed " + std::to_string(seed) + " --play-road",
                                            {}, "satchelier-town-road");
}

bool Is(const nlohmann::json& e, const char* kind) {
    return e.is_object() && e.value("event", "") == kind;
}

TEST(TownRoad, MiraHealsTheKnightOnceAtTheFirstCheckpointAndIsLeftBehind) {
    const RoadRun a = PlayRoad(11);
    const RoadRun b = PlayRoad(11);
    ASSERT_FALSE(a.events.empty()) << "see " << a.dir << "/out.txt";
    EXPECT_EQ(a.code, 0) << "the road ends at the town's save; see " << a.dir << "/out.txt";
    EXPECT_EQ(a.events.back().value("result", ""), "ended") << "see " << a.dir << "/out.txt";
    EXPECT_EQ(a.events.back().value("md5", "a"), b.events.back().value("md5", "b"))
        << "see " << a.dir << " and " << b.dir;

    // Her figure's path at the checkpoint, and the knight's health around it.
    std::vector<std::string> states;
    double hpAtApproach = -1, hpAfterHeal = -1, lowest = 1e9, first = -1;
    int heals = 0, goAt = -1, offAt = -1;
    double hp = -1;
    for (std::size_t i = 0; i < a.events.size(); ++i) {
        const nlohmann::json& e = a.events[i];
        if (Is(e, "knight_hp")) {
            const double now = e.value("hp", -1.0);
            if (first < 0) first = now;
            if (states.empty()) lowest = std::min(lowest, now);
            if (!states.empty() && offAt < 0 && hp >= 0 && now > hp) {
                ++heals;
                hpAfterHeal = now;
            }
            hp = now;
        } else if (Is(e, "checkpoint_npc")) {
            EXPECT_EQ(e.value("npc", ""), "mira");
            states.push_back(e.value("state", ""));
            if (states.size() == 1) hpAtApproach = hp;
            if (states.back() == "off") offAt = static_cast<int>(i);
        } else if (Is(e, "press") && e.value("checkpoint", "") == "mira") {
            goAt = static_cast<int>(i);
        }
    }
    EXPECT_LT(hpAtApproach, first) << "the slimes hurt the knight before the checkpoint";
    // Waiting (IDLE), talking (INTERACTED), done (IDLE), then off once the knight is past her.
    EXPECT_EQ(states, (std::vector<std::string>{"0", "1", "0", "off"}));
    EXPECT_EQ(heals, 1) << "one heal per visit";
    EXPECT_GT(hpAfterHeal, hpAtApproach);
    EXPECT_GT(goAt, 0) << "the knight goes on only when Go is pressed";
    EXPECT_GT(offAt, goAt);
}

}  // namespace
