// The delivery board's offers: the roll over a world's offer set (rank gate, previous offer,
// shared pool), the restore from the save, and the board's refresh on its 360-minute grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/quests/DeliveryQuestSetRoll.h"
#include "game/quests/UIDeliverySelection.h"
#include "quests/QuestFixture.h"

namespace {

constexpr std::int64_t kMinute = 60000;

using Ids = std::vector<std::string>;

// Keeps the order of the stages, since several tests compare it.
Ids IdsOf(const std::vector<GameData::StagePtr>& stages) {
    Ids ids;
    for (const auto& s : stages) ids.push_back(s->specialID);
    return ids;
}
// Used where order does not matter, and to reveal duplicates, which a set collapses.
std::set<std::string> SetOf(const Ids& ids) {
    return {ids.begin(), ids.end()};
}

// pick is an upper limit: a group may deliver fewer when its stages and the shared pool run out.
DeliveryQuestSet::Group G(const std::string& name, int pick, Ids stages) {
    DeliveryQuestSet::Group g(name);
    g.randomPickAmt = pick;
    g.stages = std::move(stages);
    return g;
}

class DeliveryOffers : public QuestFixture {
  protected:
    // D1 to D4 go into the existing quest route and D5 and D6 into a second one appended after it,
    // so catalogue order is D1 to D6. The save record starts without offers.
    void SetUp() override {
        QuestFixture::SetUp();
        data = init->_curGameData;
        data->worlds[0]->worldID = "green_vale";
        // A second quest route, after a normal one, so the walk covers both in catalogue order.
        auto post = data->levels.back();
        post->name = "Delivery Quest";
        post->stages.clear();
        auto extra = std::make_shared<GameData::Level>();
        extra->name = "Back Roads";
        extra->type = GameData::Level::Type::Quest;
        for (int i = 1; i <= 6; ++i) {
            auto s = std::make_shared<GameData::Stage>();
            s->specialID = "D" + std::to_string(i);
            s->name = "Delivery " + std::to_string(i);
            // D1 to D4 have rank 0, D5 has 1 and D6 has 3, which gives the rank gate something to
            // hold back in the second route.
            s->delivery.rank = i == 5 ? 1 : i == 6 ? 3 : 0;
            (i <= 4 ? post : extra)->stages.push_back(s);
        }
        data->levels.push_back(extra);
        set = std::make_shared<DeliveryQuestSet>("green_vale");
        set->specialID = "DQS-1";
        data->deliveryQuestSets = {set};
        slot->deliveryQuestSaves.clear();
        record = std::make_shared<DeliveryQuestSet::Save>("DQS-1");
        slot->deliveryQuestSaves.push_back(record);
        slot->rank = 1;  // general rank C
    }

    // The record is passed only when the previous offer should count; null stands for a first
    // roll. The slot goes in as well, because a roll reads its rank and clears completions in it.
    Ids Roll(bool withPrevious, bool rankCheck = true) {
        return IdsOf(DeliveryQuests::GenerateRandomQuests(*set, *data, slot.get(),
                                                          withPrevious ? record.get() : nullptr, rankCheck));
    }

    std::shared_ptr<GameData> data;
    std::shared_ptr<DeliveryQuestSet> set;
    std::shared_ptr<DeliveryQuestSet::Save> record;
};

TEST_F(DeliveryOffers, RollsFollowGroupsPoolAndRankGate) {
    // A case uses either exactly, compared with its order, or among together with size. With both
    // lists empty the roll has to return nothing.
    struct Case {
        const char* what;
        std::vector<DeliveryQuestSet::Group> groups;
        Ids previous;  // given as the saved offer when not empty
        int rank;
        Ids exactly;       // the whole result, when set
        Ids among;         // else: every offer comes from these...
        std::size_t size;  // ...and there are this many
        Ids never;
    };
    // Stages a group leaves unpicked go to a pool that fills up later groups. In the first case
    // "one" wants 2 but lists just D3, so D1 or D2 joins it. In the third, "nowhere" belongs to no
    // route, so "b" takes the stage that "a" left, making 2. In the fourth, D1 is already taken,
    // so "b" adds D2 alone. When 3 are wanted and D1 and D2 were offered before, D3 and D4 are not
    // enough and an old one returns.
    const std::vector<Case> cases = {
        {"a pick of 0 gives nothing; its stages refill the next group",
         {G("none", 0, {"D1", "D2"}), G("one", 2, {"D3"})},
         {},
         1,
         {},
         {"D3", "D1", "D2"},
         2,
         {}},
        {"short group with an empty pool gives what it has",
         {G("g", 5, {"D1", "D2"})},
         {},
         1,
         {"D1", "D2"},
         {},
         0,
         {}},
        {"stages in no quest route only refill",
         {G("a", 1, {"D1", "D2"}), G("b", 1, {"nowhere"})},
         {},
         1,
         {},
         {"D1", "D2"},
         2,
         {}},
        {"an earlier group's pick is no later candidate",
         {G("a", 1, {"D1"}), G("b", 3, {"D1", "D2"})},
         {},
         1,
         {"D1", "D2"},
         {},
         0,
         {}},
        {"fresh candidates enough: no repeat of the previous offer",
         {G("g", 2, {"D1", "D2", "D3", "D4"})},
         {"D1", "D2"},
         1,
         {"D3", "D4"},
         {},
         0,
         {}},
        {"short of fresh ones: previous offers come back",
         {G("g", 3, {"D1", "D2", "D3", "D4"})},
         {"D1", "D2"},
         1,
         {},
         {"D1", "D2", "D3", "D4"},
         3,
         {}},
        {"general rank C admits rank 0 only",
         {G("g", 6, {"D1", "D2", "D3", "D4", "D5", "D6"})},
         {},
         1,
         {"D1", "D2", "D3", "D4"},
         {},
         0,
         {}},
        {"general rank S admits ranks 0 to 3, in catalogue order",
         {G("g", 6, {"D6", "D5", "D4", "D3", "D2", "D1"})},
         {},
         28,
         {"D1", "D2", "D3", "D4", "D5", "D6"},
         {},
         0,
         {}},
        {"no groups, no offers", {}, {}, 1, {}, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The outcome has to hold whatever the dice say, so each case runs with three seeds. Exact
        // lists can be compared even so, because the result comes in catalogue order and not in
        // the order of picking.
        for (std::uint32_t seed : {1u, 7u, 99u}) {
            engine::Random::InitState(seed);
            set->groups = c.groups;
            slot->rank = c.rank;
            record->stages = c.previous;
            const Ids got = Roll(!c.previous.empty());
            // The second half of the condition catches the case without groups: exactly is empty
            // there and still is the expected result.
            if (!c.exactly.empty() || c.among.empty()) {
                EXPECT_EQ(got, c.exactly);
                continue;
            }
            EXPECT_EQ(got.size(), c.size);
            EXPECT_EQ(SetOf(got).size(), got.size()) << "no stage twice";
            for (const auto& id : got) EXPECT_TRUE(SetOf(c.among).count(id)) << id;
            for (const auto& id : c.never) EXPECT_FALSE(SetOf(got).count(id)) << id;
        }
    }
    // Without the rank check (the division board) every listed stage qualifies.
    set->groups = {G("g", 6, {"D1", "D2", "D3", "D4", "D5", "D6"})};
    slot->rank = 1;
    // The general rank is back at 1, which shut out D5 and D6 above; with the check off they are
    // offered too.
    EXPECT_EQ(Roll(false, false).size(), 6u);
}

TEST_F(DeliveryOffers, ARollClearsTheOfferedStagesCompletionOnly) {
    CompleteStage("Delivery Quest", "Delivery 1");
    CompleteStage("Delivery Quest", "Delivery 2");
    // Both stages are completed but the group lists D1 alone, so D2 shows what a roll does to a
    // stage it does not offer.
    set->groups = {G("g", 1, {"D1"})};
    EXPECT_EQ(Roll(false), Ids{"D1"});
    EXPECT_EQ(slot->GetStageSave("Delivery Quest", "Delivery 1", false), nullptr)
        << "offered: runnable again";
    EXPECT_NE(slot->GetStageSave("Delivery Quest", "Delivery 2", false), nullptr) << "not offered: kept";
}

TEST_F(DeliveryOffers, RestoreComesBackInCatalogueOrder) {
    // The stored order is deliberately mixed. "gone" matches no stage and is dropped, and D5 comes
    // last because its route stands after the one with D1 and D2.
    record->stages = {"D5", "D2", "gone", "D1"};
    EXPECT_EQ(IdsOf(DeliveryQuests::GenerateQuestsViaSave(*data, record.get())), (Ids{"D1", "D2", "D5"}));
    engine::Log::ClearCaptured();
    // A null save is allowed: it gives an empty list and a log line.
    EXPECT_TRUE(DeliveryQuests::GenerateQuestsViaSave(*data, nullptr).empty());
    EXPECT_TRUE(engine::Log::Contains("No Delivery Quest Save is found."));
}

TEST_F(DeliveryOffers, TheBoardRollsOnItsGridAndRestoresBetween) {
    auto* board = engine::GameObject::Create("Board")->AddComponent<UIDeliverySelection>();
    set->groups = {G("g", 2, {"D1", "D2", "D3", "D4"})};
    const std::int64_t start = testing_support::kFixedDateMs;
    record->refreshedTimeUnix = std::to_string(start);
    record->stages = {"D4", "D3"};

    // No time has passed since the stamp, so the two saved offers return in catalogue order and
    // the stamp stays as it was.
    board->Refresh(true, false);
    EXPECT_EQ(IdsOf(board->deliveryQuests), (Ids{"D3", "D4"})) << "within the period: the saved offers";
    EXPECT_EQ(record->refreshedTimeUnix, std::to_string(start));

    // 1000 minutes hold two full periods of 360, so the new stamp is start + 720 and not the
    // current time. The next roll is due at 1080, which leaves the 80 minutes checked below.
    engine::Clock::SetFixed(start + 1000 * kMinute);
    board->Refresh(true, false);
    EXPECT_EQ(record->refreshedTimeUnix, std::to_string(start + 720 * kMinute)) << "the last grid point";
    EXPECT_EQ(board->refreshTime, record->refreshedTimeUnix);
    // With D3 and D4 offered before, D1 and D2 are the only fresh candidates for 2 picks, so this
    // roll has one possible result and needs no seed.
    EXPECT_EQ(IdsOf(board->deliveryQuests), (Ids{"D1", "D2"})) << "a roll leaves the previous offer out";
    EXPECT_EQ(record->stages, (Ids{"D1", "D2"}));
    const std::int64_t due = std::stoll(record->refreshedTimeUnix) + 360 * kMinute;
    EXPECT_EQ((due - engine::Clock::UtcNowMs()) / kMinute, 80) << "the countdown";

    // A paid refresh starts the period now; an unreadable stamp is due at once.
    engine::Clock::SetFixed(start + 1010 * kMinute);
    board->Refresh(false, true);
    EXPECT_EQ(record->refreshedTimeUnix, std::to_string(start + 1010 * kMinute));
    // A stamp that is not a number offers no grid to align to, so the roll takes the current time,
    // still start + 1010.
    record->refreshedTimeUnix = "yesterday";
    board->Refresh(true, false);
    EXPECT_EQ(record->refreshedTimeUnix, std::to_string(start + 1010 * kMinute));

    // A world without a set keeps no offers.
    data->deliveryQuestSets.clear();
    data->worlds[0]->worldID = "elsewhere";
    // Emptied by hand first, so the check below shows that Refresh adds no offers when it finds no
    // set.
    board->deliveryQuests.clear();
    engine::Log::ClearCaptured();
    board->Refresh(true, false);
    EXPECT_TRUE(board->deliveryQuests.empty());
    EXPECT_TRUE(engine::Log::Contains("Quest Set is null"));
}

}  // namespace
