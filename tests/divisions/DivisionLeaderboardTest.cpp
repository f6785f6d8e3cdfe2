// The division leaderboard: the two caches on one stamp and the threshold setting, the rows'
// marks, flags and names, a long list drawn with cells for the visible rows only, the tab that
// takes only its own answer, and a failure that keeps the rows.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/registry/Instantiate.h"
#include "game/divisions/UIDivisionLeaderboard.h"
#include "game/divisions/UIDivisionLeaderboardSlot.h"
#include "support/NativeAlerts.h"
#include "tests/divisions/DivisionFixture.h"

namespace {

// Checks the leaderboard by counting the requests that reach the fake server and by reading the
// rows the board holds. A press on a tab is either answered at once from the client's caches or
// sends a request, whose reply arrives during Answer(). The client holds the two caches, their
// common time stamp and the threshold, while the board holds the selected tab and the player list
// that the recycled cells draw. Time passes only by stepping frames, so the age of a cache is set
// by the test.
class DivisionLeaderboard : public DivisionFixture {
  protected:
    void SetUp() override {
        DivisionFixture::SetUp();
        slot->divisionPlayerID = 4100;
        slot->divisionID = 2;
        // The tests rely on the sample's sizes: 10 players in the world list and 3 in division 2.
        // That is how a list's length tells which tab it came from.
        server.Edit([](Fake::State& s) { s = Fake::SampleState(); });
    }
    UIDivisionLeaderboard* Open() {
        pm->OpenPopup("Division Leaderboard");
        StepFrames(2, kFrame);
        return UIDivisionLeaderboard::Instance();
    }
    // Counts from the start of the test, so later checks compare with an earlier count.
    std::size_t Fetches() { return server.FormsOf("getleaderboard").size(); }
    void Minutes(double m) {
        // The calendar moves with the unscaled clock; big steps keep the test short.
        const int frames = static_cast<int>(m * 60.0);
        // One frame is one second: Minutes(5) steps 300 frames.
        StepFrames(frames, 1.0);
    }
};

TEST_F(DivisionLeaderboard, OneStampServesBothCachesUntilTheThresholdPasses) {
    UIDivisionLeaderboard* board = Open();
    ASSERT_NE(board, nullptr);
    board->DivisionTabClicked();  // minute 0
    Answer();
    EXPECT_EQ(Fetches(), 1u);
    Minutes(5);
    board->GlobalTabClicked();  // minute 5: renews the stamp
    Answer();
    EXPECT_EQ(Fetches(), 2u);
    Minutes(7);
    board->DivisionTabClicked();  // minute 12: seven minutes after the last fetch
    // Twelve minutes after the division's own fetch but seven after the global one. No new request
    // shows that the global fetch renewed the stamp for both caches.
    EXPECT_EQ(Fetches(), 2u) << "served from the cache";
    EXPECT_EQ(board->playerList.size(), 3u) << "the cached division list, answered at once";
    Minutes(3);
    board->GlobalTabClicked();  // minute 15: both dropped
    Answer();
    EXPECT_EQ(Fetches(), 3u);
    // Minute 15 is ten minutes after the stamp of minute 5. The global press dropped both lists,
    // but its reply filled only the world one.
    EXPECT_TRUE(client->divisionCache.empty());
    EXPECT_FALSE(client->worldCache.empty());
}

TEST_F(DivisionLeaderboard, TheThresholdSettingReadsAsNumberOrTextAndABadOneKeepsTheLast) {
    struct Case {
        engine::OrderedJson setting;
        int threshold;
    };
    // The order matters: "25" sets the value that "soon", 12.5 and the null after it have to leave
    // standing. The closing "0" also sets the threshold that the presses below need.
    const Case cases[] = {{0, 0},  {"25", 25}, {"soon", 25}, {12.5, 25}, {engine::OrderedJson(), 25},
                          {"0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.dump());
        init->gameSettings["division_leaderboard_threshold"] = c.setting;
        // The setting takes effect when the board opens, so it is closed and opened again for each
        // case.
        pm->HidePopup(pm->GetPopupPanel("Division Leaderboard"));
        StepFrames(20, kFrame);
        Open();
        EXPECT_EQ(client->leaderboardThreshold, c.threshold);
    }
    // At 0 every press fetches.
    UIDivisionLeaderboard* board = UIDivisionLeaderboard::Instance();
    const std::size_t before = Fetches();
    for (int i = 0; i < 3; ++i) {
        board->DivisionTabClicked();
        Answer();
    }
    EXPECT_EQ(Fetches(), before + 3);

    slot->divisionLeaderboardLastTimeUnix = "yesterday";
    // Raised from 0, at which the press would fetch whatever the stamp says. The cache was filled
    // by the last of the three presses.
    client->UpdateLeaderboardThreshold(10);
    board->DivisionTabClicked();
    EXPECT_EQ(Fetches(), before + 3) << "an unreadable stamp is never: the cache stands";
}

TEST_F(DivisionLeaderboard, RowsShowTheirPlaceRankChangeFlagAndPlainName) {
    UIDivisionLeaderboard* board = Open();
    // The reply is handed over directly, without the server, so that it can hold fields of the
    // wrong type or none at all: Ana has no rank_diff, Bo's credit is text and Di's id is a word.
    board->UpdateData(client
                          ->GetServerResult(R"({"success":1,"result":{"leaderboard":[
        {"id":1,"name":"Ana","division":1,"credit":900,"country":"fr"},
        {"id":2,"name":"Bo","division":2,"credit":"800","rank_diff":0,"country":"../x"},
        {"id":3,"name":"<color=#FF0000FF>Cy</color>","division":3,"credit":700,"rank_diff":3,"country":"a/b"},
        {"id":"four","name":"Di","division":9,"credit":600,"rank_diff":-2,"country":"zz"}]}})")
                          .result);
    ASSERT_EQ(board->playerList.size(), 4u);
    EXPECT_EQ(board->playerList[0].rankDifference, LeaderboardPlayer::kNoRankDifference);
    EXPECT_EQ(board->playerList[1].credits, 800);
    EXPECT_EQ(board->playerList[3].id, -1) << "a field that is no number keeps its default";

    // One row is made by hand and used for all four players, so each update also has to undo the
    // marks left by the player before.
    auto* rowGo = engine::Instantiate(board->content.get(), nullptr);
    ASSERT_NE(rowGo, nullptr);
    rowGo->SetActive(true);
    auto* row = rowGo->GetComponent<UIDivisionLeaderboardSlot>();
    ASSERT_NE(row, nullptr);
    // Asks for the whole chain of parents, so an icon inside a hidden holder counts as off.
    auto on = [](auto& ref) { return ref.get() && ref->gameObject()->activeInHierarchy(); };
    struct Case {
        bool place1, place3, number, holder, equal, up, down, label;
        std::string text, flag, emblem;
        engine::Color colour;
    };
    const engine::Color green{0x52 / 255.0f, 0xD3 / 255.0f, 0x25 / 255.0f, 1.0f};
    const engine::Color red{0xCC / 255.0f, 0.0f, 0.0f, 1.0f};
    // No rank_diff hides the holder, 0 shows the equal sign, 3 the green up mark and -2 the red
    // down mark. The name loses its angle brackets, so the colour tag is shown as plain letters.
    // Country codes with a path in them and the unknown "zz" all get the same unknown flag.
    const Case cases[] = {
        {true,
         false,
         false,
         false,
         false,
         false,
         false,
         false,
         "Ana",
         "Flag/fr",
         "division_emblem_pyrodash_tiny",
         {}},
        {false,
         false,
         false,
         true,
         true,
         false,
         false,
         false,
         "Bo",
         "Flag/_unknown",
         "division_emblem_neverwhisk_tiny",
         {}},
        {false, true, false, true, false, true, false, true, "color=#FF0000FFCy/color", "Flag/_unknown",
         "division_emblem_etherdawn_tiny", green},
        {false, false, true, true, false, false, true, true, "Di", "Flag/_unknown", "", red},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        row->UpdateThis(board->playerList[i]);
        EXPECT_EQ(on(row->index1Icon), c.place1);
        EXPECT_EQ(on(row->index3Icon), c.place3);
        EXPECT_EQ(on(row->indexLabel), c.number);
        if (c.number) {
            EXPECT_EQ(row->indexLabel->text(), "4.");
        }
        EXPECT_EQ(on(row->positionHolder), c.holder);
        EXPECT_EQ(on(row->positionEqualIcon), c.equal);
        EXPECT_EQ(on(row->positionUpIcon), c.up);
        EXPECT_EQ(on(row->positionDownIcon), c.down);
        EXPECT_EQ(on(row->positionLabel), c.label);
        if (c.label) {
            // The label gives the size of the change without a sign; the arrow and the colour tell
            // the direction.
            EXPECT_EQ(row->positionLabel->text(), c.up ? "3" : "2");
            EXPECT_EQ(row->positionLabel->color(), c.colour);
        }
        EXPECT_EQ(row->nameLabel->text(), c.text);
        ASSERT_TRUE(row->flagIcon->sprite());
        EXPECT_EQ(row->flagIcon->sprite()->name, c.flag);
        if (c.emblem.empty()) {
            // Division 9 does not exist. The row still carries the emblem of the player before,
            // which has to be taken off.
            EXPECT_FALSE(row->divisionIcon->sprite()) << "no division, no emblem";
        } else {
            ASSERT_TRUE(row->divisionIcon->sprite());
            EXPECT_EQ(row->divisionIcon->sprite()->name, c.emblem);
        }
        EXPECT_EQ(row->creditLabel->text(), std::to_string(board->playerList[i].credits));
    }
}

TEST_F(DivisionLeaderboard, ALongReplyShowsEveryRowWithCellsOnlyForTheVisibleOnes) {
    // Credits fall by one from row to row, so the players' numbers are also their places.
    server.Edit([](Fake::State& s) {
        s.rows.clear();
        for (int i = 0; i < 350; ++i)
            s.rows.push_back(
                {i + 1, "Player " + std::to_string(i + 1), 1 + i % 3, 100000 - i, std::nullopt, "de"});
    });
    UIDivisionLeaderboard* board = Open();
    board->GlobalTabClicked();
    Answer();
    StepFrames(2, kFrame);
    ASSERT_EQ(board->playerList.size(), 350u);
    engine::RecyclingVerticalList* list = board->verticalScrollView.get();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->totalCount(), 350);
    const int cells = list->cellCount();
    EXPECT_GT(cells, 5);
    EXPECT_LT(cells, 20) << "cells for the visible rows only";
    EXPECT_EQ(list->RowOfCell(0), 0);

    // Scrolled to the end, the same cells show the last rows.
    board->scrollView->setVerticalNormalizedPosition(0.0f);
    StepFrames(2, kFrame);
    EXPECT_EQ(list->cellCount(), cells);
    bool last = false;
    // Each cell is asked, because recycling may put the last row into any of them.
    for (int i = 0; i < list->cellCount(); ++i) last = last || list->RowOfCell(i) == 349;
    EXPECT_TRUE(last);
    // A cell's object is named after its row, counted from 0, so row 349 shows the 350th player.
    const auto named = engine::GameObject::Find("Leaderboard 349");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->GetComponent<UIDivisionLeaderboardSlot>()->nameLabel->text(), "Player 350");
}

TEST_F(DivisionLeaderboard, OnlyTheSelectedTabsAnswerIsShownAndAFailureKeepsTheRows) {
    UIDivisionLeaderboard* board = Open();
    board->DivisionTabClicked();
    board->GlobalTabClicked();  // before the division list came
    Answer();
    EXPECT_EQ(board->selectedTab(), 2);
    // Both requests were on their way together. The division list would have 3 rows, so 10 proves
    // that its answer did not replace the world list.
    EXPECT_EQ(board->playerList.size(), 10u) << "the world list, not the late division one";
    EXPECT_FALSE(client->divisionCache.empty()) << "the division answer still fills its cache";
    EXPECT_TRUE(board->divisionButton->interactable());
    EXPECT_FALSE(board->globalButton->interactable());

    // With full caches a press would be answered without a request, and the failures set below
    // would not be met.
    client->ClearLeaderboardCache();
    server.Fail("getleaderboard", Fake::Failure::HttpError, "down");
    board->DivisionTabClicked();
    Answer();
    StepFrames(2, kFrame);
    EXPECT_EQ(board->playerList.size(), 10u) << "the rows stay";
    ASSERT_NE(testing_support::ShownAlert(), nullptr);
    EXPECT_NE(testing_support::ShownAlert()->message.find("down"), std::string::npos);
    EXPECT_TRUE(client->divisionCache.empty());
    testing_support::AnswerAlert(0);

    server.Fail("getleaderboard", Fake::Failure::Refused, "Back soon");
    board->GlobalTabClicked();
    Answer();
    StepFrames(2, kFrame);
    EXPECT_EQ(board->playerList.size(), 10u);
    ASSERT_NE(testing_support::ShownAlert(), nullptr);
    EXPECT_EQ(testing_support::ShownAlert()->message, L("unknown_error_msg"))
        << "the board reads only \"error\"";
}

}  // namespace
