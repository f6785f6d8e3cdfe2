// The season rewards: the reward text keeps only well-formed entries, the podium of the ended
// season, the claim granting the stacks into the wallet and the chest, its refusal and its
// transport failure, the rank counted towards the achievements once per season, and the reward
// table with its crown and winner note.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/JsonReply.h"
#include "game/divisions/SeasonRewardText.h"
#include "game/divisions/UIDivisionReward.h"
#include "game/divisions/UIDivisionRewardList.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/items/UITreasureController.h"
#include "game/quests/AchievementManager.h"
#include "support/NativeAlerts.h"
#include "tests/divisions/DivisionScreensFixture.h"

namespace {

using engine::JsonReply;

// Both ends of the range are included: 1 and 1000000 are kept, while 0, -5 and 1000001 are
// dropped. 2147483648 is one more than a 32-bit int holds, so it must be refused and not wrap
// round. The brackets must hold digits only and end the entry, which rules out 5x, 1.5 and
// trailing junk. A space after a comma and empty entries do no harm to their neighbours.
TEST(SeasonRewardText, KeepsOnlyEntriesWithAnIdAndAQuantityFromOneToAMillion) {
    struct Case {
        const char* text;
        std::vector<std::string> kept;  // "id x quantity"
    };
    const Case cases[] = {
        {"ITEM-26[50],ITEM-10[1000]", {"ITEM-26 x 50", "ITEM-10 x 1000"}},
        {"", {}},
        {"ITEM-26", {}},
        {"ITEM-26[]", {}},
        {"[5]", {}},
        {"ITEM-26[0],ITEM-26[-5],ITEM-26[1000001],ITEM-26[2147483648]", {}},
        {"ITEM-26[5x],ITEM-26[5]junk,ITEM-26[1.5]", {}},
        {"ITEM-26[1000000], ITEM-1[1] ,,", {"ITEM-26 x 1000000", "ITEM-1 x 1"}},
    };
    for (const Case& c : cases) {
        // Each entry is written as one string, so a single comparison checks ids, quantities and
        // order together.
        std::vector<std::string> kept;
        for (const auto& e : season_reward::Parse(c.text))
            kept.push_back(e.id + " x " + std::to_string(e.quantity));
        EXPECT_EQ(kept, c.kept) << c.text;
    }
}

// Puts a treasure chest and an achievement manager beside the division's fake server, so that a
// test can follow a reward from the reply through the popup into the wallet, the chest and the
// achievements. Tests either go through the desk, which asks the server, or open the popup
// directly and feed it replies by hand.
class DivisionReward : public DivisionScreensFixture {
  protected:
    void SetUp() override {
        DivisionScreensFixture::SetUp();
        reveal = engine::GameObject::Create("Treasure")->AddComponent<UITreasureController>();
        // The chest starts switched off, so finding it enabled later proves that a reward opened
        // it.
        reveal->setEnabled(false);
        achievements = engine::GameObject::Create("Achievements")->AddComponent<AchievementManager>();
        server.Edit([](Fake::State& s) {
            // The pending mark makes the desk lead to the reward popup, which Open() relies on.
            s.reward = 1;
            s.rewards = "ITEM-26[50],ITEM-10[1000]";
        });
    }
    UIDivisionReward* Open() {
        TalkToDesk();
        EXPECT_TRUE(Showing("Division Reward"));
        return UIDivisionReward::Instance();
    }
    /// One model of the group "division" of that kind.
    std::shared_ptr<AchievementModel> Group(AchievementType type) {
        auto model = std::make_shared<AchievementModel>();
        model->achievementName = "divisionrank_1";
        model->groupName = "division";
        model->type = type;
        // The group that keeps its lowest starts at 99999, so that a real rank is lower and
        // replaces it. The other kind starts from the model's default and gets a goal of 1000, far
        // above what the tests add up.
        model->achievementGoalCount = type == AchievementType::AlwaysTakeLowest ? 1.0f : 1000.0f;
        if (type == AchievementType::AlwaysTakeLowest) model->achievementCount = 99999.0f;
        // Replaces the whole table, so a second call within a test leaves only the new model to
        // receive the rank.
        achievements->achievements = {{"divisionrank_1", model}};
        return model;
    }
    UITreasureController* reveal = nullptr;
    AchievementManager* achievements = nullptr;
};

TEST_F(DivisionReward, AClaimGrantsTheStacksIntoTheWalletAndTheChest) {
    UIDivisionReward* r = Open();
    ASSERT_NE(r, nullptr);
    // Balances are compared with what the slot held before, since the fixture decides the starting
    // amounts.
    const int gems = slot->gem, coins = slot->coin;
    r->ClaimButtonClicked();
    // The button goes off with the click, before the answer, so a second click cannot send the
    // claim again.
    EXPECT_FALSE(r->claimButton->interactable());
    Answer();
    StepFrames(10, kFrame);
    EXPECT_EQ(slot->gem, gems + 50);
    EXPECT_EQ(slot->coin, coins + 1000);
    ASSERT_EQ(reveal->itemList.size(), 2u);
    // An id other than the two expected is compared with -1, which no granted quantity equals, so
    // a stray stack fails here.
    for (const auto& stack : reveal->itemList)
        EXPECT_EQ(stack.quantity, stack.id == "ITEM-26" ? 50 : stack.id == "ITEM-10" ? 1000 : -1) << stack.id;
    EXPECT_TRUE(reveal->enabled()) << "the chest opens";
    EXPECT_FALSE(Showing("Division Reward"));
    EXPECT_EQ(slot->divisionReward, 1) << "the claim leaves the pending mark to the next player info";
}

// GetRewards() is called directly, without a claim, to try each text on the same popup. The last
// one, NOT-AN-ITEM[5], is well formed and passes the parser's rules, but names no item, so it has
// to be stopped at the lookup.
TEST_F(DivisionReward, BadRewardTextsGrantNothingAndOpenNoChest) {
    UIDivisionReward* r = Open();
    ASSERT_NE(r, nullptr);
    const int gems = slot->gem;
    for (const char* list : {"", "ITEM-26", "ITEM-26[-50]", "ITEM-26[5000000]", "NOT-AN-ITEM[5]"}) {
        r->GetRewards(list);
        EXPECT_EQ(slot->gem, gems) << list;
        EXPECT_FALSE(reveal->enabled()) << list;
    }
    // Here the reply is a bare JSON string and not an object. Filling the popup with one bad and
    // one good entry must leave the claim possible.
    r->PopulateReward(JsonReply::Parse(R"("ITEM-26[abc],ITEM-10[7]")"));
    EXPECT_TRUE(r->claimButton->interactable());
}

// Each case makes the server fail the claim in its own way. A refusal gives the button back and
// closes the popup only if the reply carries the close_popup action; a reply without a list and a
// transport failure leave the popup open with the button off. In no case may the gems change.
TEST_F(DivisionReward, ARefusalMayCloseThePopupAndAFailureKeepsTheButtonOff) {
    struct Case {
        const char* what;
        Fake::Failure failure;
        const char* body;
        bool closes, buttonOn;
    };
    const Case cases[] = {
        {"refused, told to close", Fake::Failure::Reply,
         R"({"success":0,"result":{"action":"close_popup","error":"season over"}})", true, true},
        {"refused", Fake::Failure::Reply, R"({"success":0,"result":{"error":"try later"}})", false, true},
        {"no list", Fake::Failure::Reply, R"({"success":1,"result":{}})", false, false},
        {"a transport failure", Fake::Failure::HttpError, "down", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIDivisionReward* r = Open();
        ASSERT_NE(r, nullptr);
        server.Fail("getreward", c.failure, c.body);
        const int gems = slot->gem;
        r->ClaimButtonClicked();
        Answer();
        // An alert is expected for the transport failure and for replies with success 0. The text
        // is searched literally, so the bodies in the table must keep "success":0 without a space.
        if (c.failure == Fake::Failure::HttpError ||
            std::string(c.body).find("\"success\":0") != std::string::npos) {
            ASSERT_NE(testing_support::ShownAlert(), nullptr);
            testing_support::AnswerAlert(0);
        }
        StepFrames(20, kFrame);
        EXPECT_EQ(Showing("Division Reward"), !c.closes);
        EXPECT_EQ(r->claimButton->interactable(), c.buttonOn);
        EXPECT_EQ(slot->gem, gems);
        // The route is healed and the popups are cleared, so that the next case can open the
        // reward through the desk again.
        server.Heal("getreward");
        pm->ClearQueue();
        StepFrames(20, kFrame);
    }
}

// The slot remembers the last season whose rank was counted. Rank 7 in season 12 makes 7, the same
// reply again adds nothing, and season 13 brings it to 14. A rank of 0 means unranked and adds
// nothing even in a new season.
TEST_F(DivisionReward, TheSeasonsRankCountsOncePerSeasonUnlessTheGroupKeepsItsBest) {
    const JsonReply info7 = JsonReply::Parse(R"({"prev_leaderboard_rank":7,"season":12})");
    const JsonReply info7next = JsonReply::Parse(R"({"prev_leaderboard_rank":7,"season":13})");
    const JsonReply unranked = JsonReply::Parse(R"({"prev_leaderboard_rank":0,"season":14})");
    // Opened without the desk, so the replies below are what the test feeds the popup.
    pm->OpenPopup("Division Reward");
    StepFrames(2, kFrame);
    UIDivisionReward* r = UIDivisionReward::Instance();
    ASSERT_NE(r, nullptr);

    auto adding = Group(AchievementType::Accumulative);
    r->PopulatePlayerInfo(info7);
    r->PopulatePlayerInfo(info7);
    EXPECT_FLOAT_EQ(adding->achievementCount, 7.0f) << "a second visit in the season adds nothing";
    EXPECT_EQ(slot->divisionRankSeason, 12);
    EXPECT_EQ(r->rankingLabel->text(), invariant::ToUpper(L("division_rank")) + " 7");
    // The reply carries the running season, while the reward is for the one before it: 12 is shown
    // as 11.
    EXPECT_EQ(r->seasonLabel->text(), invariant::ToUpper(L("division_season_title")) + " 11");
    r->PopulatePlayerInfo(info7next);
    EXPECT_FLOAT_EQ(adding->achievementCount, 14.0f) << "a new season counts again";
    r->PopulatePlayerInfo(unranked);
    EXPECT_FLOAT_EQ(adding->achievementCount, 14.0f);
    EXPECT_EQ(r->rankingLabel->text(), L("division_unrank_title"));

    // Forgets the counted season, so that season 12 is new again for the second kind of group.
    slot->divisionRankSeason = -1;
    auto lowest = Group(AchievementType::AlwaysTakeLowest);
    r->PopulatePlayerInfo(info7);
    // Puts the high start value back while the season is already marked as counted. Reaching 7
    // again shows that the mark does not hold this kind of group back.
    lowest->achievementCount = 99999.0f;
    r->PopulatePlayerInfo(info7);
    EXPECT_FLOAT_EQ(lowest->achievementCount, 7.0f) << "a group keeping its lowest takes every fill";

    // The credit arrives as text and is shown with its comma as it stands; without the field the
    // label reads 0.
    r->PopulatePlayerInfo(JsonReply::Parse(R"({"prev_total_credit":"1,250"})"));
    EXPECT_EQ(r->creditLabel->text(), "1,250");
    EXPECT_EQ(r->seasonLabel->text(), invariant::ToUpper(L("division_season_title")))
        << "no season: the title";
    r->PopulatePlayerInfo(JsonReply::Parse("{}"));
    EXPECT_EQ(r->creditLabel->text(), "0");
}

TEST_F(DivisionReward, TheEndedSeasonsPodiumTakesThePairsThatRead) {
    pm->OpenPopup("Division Reward");
    StepFrames(2, kFrame);
    UIDivisionReward* r = UIDivisionReward::Instance();
    ASSERT_NE(r, nullptr);
    // The values before the reply are kept, because a skipped pair must leave its logo as it was
    // and not set it to zero.
    const int one = r->GetDivisionLogo(1)->value, three = r->GetDivisionLogo(3)->value;
    // Of the three pairs only the first is usable: division 2 with 900. Division 3 comes with a
    // text that is no number, and 9 belongs to no logo.
    r->PopulateDivision(JsonReply::Parse(R"({"prev_division_credit":{"first_id":2,"second_id":3,"third_id":9,
        "first":900,"second":"x","third":100}})"));
    r->SortDivisionLogo();
    StepFrames(20, kFrame);
    EXPECT_EQ(r->GetDivisionLogo(2)->value, 900);
    EXPECT_EQ(r->GetDivisionLogo(2)->rank, 1);
    // After sorting, the winner stands 20 units up at full size, the same place the podium tests
    // expect for the first.
    EXPECT_FLOAT_EQ(r->GetDivisionLogo(2)->transform()->localPosition().y, 20.0f);
    EXPECT_FLOAT_EQ(r->GetDivisionLogo(2)->transform()->localScale().x, 1.0f);
    EXPECT_EQ(r->GetDivisionLogo(3)->value, three) << "a pair that does not read is skipped";
    EXPECT_EQ(r->GetDivisionLogo(1)->value, one) << "as is one naming no logo";
}

// Two rows are given to the client and the popup is opened twice. The second round must find the
// same two rows with four stacks in the first, both in the list and among the container's
// children, so a second build or leftover views would show.
TEST_F(DivisionReward, TheRewardTableCrownsTheWinnersStackAndIsBuiltOnce) {
    client->rewardListSlot = {
        {"1", {{"ITEM-26", 300}, {"ITEM-10", 20000}, {"ITEM-5", 3}, {"ITEM-26", 150}}, 1},
        {"201", {{"ITEM-26", 20}, {"ITEM-10", 1500}, {"ITEM-2", 1}, {"ITEM-26", 10}}, 3},
    };
    for (int opening = 0; opening < 2; ++opening) {
        pm->OpenPopup("Division Reward List");
        StepFrames(4, kFrame);
        UIDivisionRewardList* list = UIDivisionRewardList::Instance();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->rewardLists.size(), 2u);
        UIDivisionRewardListSlot* first = list->rewardLists[0].get();
        UIDivisionRewardListSlot* last = list->rewardLists[1].get();
        EXPECT_EQ(first->slots.size(), 4u) << "no duplicates on reopening";
        EXPECT_EQ(first->slotContainer->childCount(), 4);
        // The closing row's title adds a further text after its starting rank of 201.
        EXPECT_EQ(last->title->text(), invariant::ToUpper(L("division_rank")) + " 201 " +
                                           invariant::ToUpper(L("division_reward_list_last")));
        EXPECT_EQ(first->slots[1]->quantity->text().front(), '+') << "the crowned stack";
        EXPECT_NE(first->slots[1]->transform()->Find("crown"), nullptr);
        pm->ClearQueue();
        StepFrames(20, kFrame);
    }
}

}  // namespace
