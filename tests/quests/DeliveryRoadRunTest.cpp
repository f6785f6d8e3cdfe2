// Stage runs as the executable plays them. A delivery: after the first route the driver taps the
// postbox, opens an offer, seals it, wins its stage, sees the hand-over and, back in town, the
// post-delivery line and the reward. Guards the wiring a unit test cannot see: the board's NPC in
// the town, the reward check in the main scene, and the catalogue's battle-end lines. A stage with
// a chest ends through its reveal.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/playerdata/SaveSlot.h"
#include "game/playerdata/ScHelperSave.h"
#include "support/EngineFixture.h"
#include "support/GameRun.h"

namespace {

struct DeliveryRun : testing_support::GameRun {
    std::vector<std::string> problems;  // error lines of the log
};

DeliveryRun RunGame(const std::string& args, bool developer) {
    DeliveryRun run{
        testing_support::RunHeadlessGame(SATCHELIER_EXE, args, testing_support::DeveloperSettings(developer),
                                         "satchelier-play-delivery"),
        {}};
    for (const std::string& line : run.log)
        if (line.find("error: ") != std::string::npos || line.find("rowIds enumeration") != std::string::npos)
            run.problems.push_back(line);
    return run;
}

/// Index of the first event of that kind (and "on" value, when given) after `from`; -1 when none.
int Find(const DeliveryRun& run, const std::string& kind, const std::string& on = "", int from = 0) {
    for (int i = std::max(from, 0); i < static_cast<int>(run.events.size()); ++i) {
        const auto& e = run.events[static_cast<std::size_t>(i)];
        if (e.is_object() && e.value("event", "") == kind && (on.empty() || e.value("on", "") == on))
            return i;
    }
    return -1;
}

using DeliveryRoadRun = testing_support::EngineFixture;

TEST_F(DeliveryRoadRun, TakesADeliveryFromTheBoardToTheTownsRewardAndReplays) {
    const DeliveryRun a = RunGame("--seed 3 --play-delivery", false);
    const DeliveryRun b = RunGame("--seed 3 --play-delivery", false);
    ASSERT_FALSE(a.events.empty()) << "see " << a.dir << "/out.txt";
    EXPECT_EQ(a.code, 0) << "see " << a.dir << "/out.txt";
    EXPECT_EQ(a.events.back().value("result", ""), "ended");
    EXPECT_EQ(a.events.back().value("md5", "a"), b.events.back().value("md5", "b"))
        << "see " << a.dir << " and " << b.dir;
    EXPECT_TRUE(a.problems.empty()) << a.problems.front();

    // The player's order: a first route, the board, an offer, the seal, the delivery's stage, the
    // hand-over while on it, then the town's line, in that order.
    const int board = Find(a, "press", "board");
    const int offer = Find(a, "press", "offer", board);
    const int seal = Find(a, "press", "seal", offer);
    ASSERT_GT(board, Find(a, "town_save")) << "the board comes after the first route";
    ASSERT_GT(offer, board);
    ASSERT_GT(seal, offer);
    const int stage = Find(a, "start", "", seal);
    ASSERT_GT(stage, seal);
    const std::string offerName = a.events[static_cast<std::size_t>(offer)].value("offer", "");
    EXPECT_EQ(a.events[static_cast<std::size_t>(stage)].value("stage", ""), offerName);
    const int handover = Find(a, "handover", "", stage);
    ASSERT_GT(handover, stage);
    EXPECT_FALSE(a.events[static_cast<std::size_t>(handover)].value("item", "").empty()) << "the parcel";
    int line = -1;
    for (int i = handover; (i = Find(a, "dialogue", "", i + 1)) >= 0;)
        if (a.events[static_cast<std::size_t>(i)].value("line", "").rfind("DELIVERY_COMPLETE_", 0) == 0) {
            line = i;
            break;
        }
    EXPECT_GT(line, handover) << "the post-delivery line in town";

    // The saved slot: the delivery ended and paid (the offer's coins and herbs).
    std::ifstream file(a.dir + "/" + SaveSlot::FILE_NAME + "_mess.json", std::ios::binary);
    ASSERT_TRUE(file) << "no save in " << a.dir;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::shared_ptr<SaveSlot> slot = ScHelper::FromEncryptedJson<SaveSlot>(text);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(!slot->curDelivery || slot->curDelivery->name.empty());
    EXPECT_EQ(slot->totalQuestCompleted, 1);
    const bool herbs = std::any_of(slot->inventory.begin(), slot->inventory.end(),
                                   [](const auto& s) { return s && s->id == "ITEM-1" && s->quantity >= 3; });
    EXPECT_TRUE(herbs) << "the reward's plain item";
    EXPECT_GE(slot->coin, 50);
    for (const DeliveryRun* r : {&a, &b}) {
        std::error_code ec;
        std::filesystem::remove_all(r->dir, ec);
    }
}

// The normal end of a stage with a chest: the reveal is pressed through before the result screen.
TEST(StageRevealRun, AStageWithAChestEndsThroughTheRevealAndReplays) {
    const DeliveryRun a = RunGame("--seed 5 --play-stage 1-4", true);
    const DeliveryRun b = RunGame("--seed 5 --play-stage 1-4", true);
    ASSERT_FALSE(a.events.empty()) << "see " << a.dir << "/out.txt";
    EXPECT_EQ(a.code, 0) << "see " << a.dir << "/out.txt";
    EXPECT_EQ(a.events.back().value("result", ""), "ended");
    EXPECT_EQ(a.events.back().value("md5", "a"), b.events.back().value("md5", "b"))
        << "see " << a.dir << " and " << b.dir;
    const int reveal = Find(a, "press", "treasure");
    ASSERT_GE(reveal, 0) << "the chest's reveal; see " << a.dir << "/out.txt";
    EXPECT_GT(Find(a, "press", "result", reveal), reveal) << "the result screen follows it";
    for (const DeliveryRun* r : {&a, &b}) {
        std::error_code ec;
        std::filesystem::remove_all(r->dir, ec);
    }
}

}  // namespace
