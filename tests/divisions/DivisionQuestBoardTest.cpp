// The division quest board: the period's grid, restored offers in descending name order, a
// period of zero counting as the default, the gem refresh with a top-up declined or bought later
// elsewhere, handlers dropped on closing, offers with a bad rank, and the low-health way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "game/divisions/UIDivisionQuest.h"
#include "game/frame/DateTime.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/playerdata/SaveSlot.h"
#include "game/quests/BoardRefresh.h"
#include "support/NativeAlerts.h"
#include "tests/divisions/DivisionScreensFixture.h"

namespace {

// Converts minutes to the Unix milliseconds that the stamps and Now() use: 360 minutes are
// 21,600,000 ms.
constexpr std::int64_t kMinute = 60000;

// Drives the real popup through the popup manager and compares the panel with the save record of
// the first world's delivery set. The tests move time by rewriting the record's stamp, not the
// clock, so a board is overdue or fresh according to what a test puts there before Open().
class DivisionQuestBoard : public DivisionScreensFixture {
  protected:
    // Looks the save up by the set's specialID and, when there is none, adds one to the slot, so
    // that the board and the test work on the same object. The stages are cleared so that no
    // offers are waiting to be restored.
    void SetUp() override {
        DivisionScreensFixture::SetUp();
        set = init->_curGameData->GetDeliveryQuestSet(world->worldID);
        ASSERT_NE(set, nullptr) << "the first world holds a delivery set";
        record = slot->GetDeliveryQuestSave(set->specialID);
        if (!record) {
            record = std::make_shared<DeliveryQuestSet::Save>(set->specialID);
            slot->deliveryQuestSaves.push_back(record);
        }
        record->stages.clear();
    }
    // Ten frames let the opening finish before the check. The panel outlives its closing: tests
    // keep the returned pointer and change the closed board before they open it again.
    UIDivisionQuest* Open() {
        pm->OpenPopup("Division Quest");
        StepFrames(10, kFrame);
        EXPECT_TRUE(Showing("Division Quest"));
        return pm->GetPopupPanel("Division Quest")->GetComponent<UIDivisionQuest>();
    }
    void Close() {
        pm->HidePopup(pm->GetPopupPanel("Division Quest"));
        StepFrames(20, kFrame);
    }
    std::int64_t Now() { return engine::Clock::UtcNowMs(); }
    // std::stoll throws on text that holds no number, so the record must have a stamp before this
    // is called.
    std::int64_t Stamp() { return std::stoll(record->refreshedTimeUnix); }

    GameData::DeliveryQuestSetPtr set;
    std::shared_ptr<DeliveryQuestSet::Save> record;
};

TEST_F(DivisionQuestBoard, AnOverdueBoardKeepsToItsGridAndReopensWithTheSameOffers) {
    // This first opening only fetches the component, so that its period can be changed while it is
    // closed.
    UIDivisionQuest* board = Open();
    ASSERT_NE(board, nullptr);
    Close();
    for (float period : {360.0f, 0.0f}) {
        SCOPED_TRACE(period);
        // 510 minutes ago is one full period of 360 plus 150 minutes. A board on its grid moves
        // the stamp by exactly one period, to 150 minutes ago; one that restarted at the present
        // would move it by 510 and fail the check below.
        const std::int64_t old = Now() - (8 * 60 + 30) * kMinute;
        record->refreshedTimeUnix = std::to_string(old);
        record->stages.clear();
        board->refreshThreshold = period;
        // With both the panel's list and the saved stages empty, the offers found after opening
        // can only come from a new roll.
        board->deliveryQuests.clear();
        Open();
        // The second of tolerance covers rounding; the expected step is the same 360 minutes in
        // both rounds of the loop.
        EXPECT_NEAR(static_cast<double>(Stamp() - old), 360.0 * kMinute, 1000.0)
            << "a period of 0 counts as 360";
        board->UpdateCountdown();
        // The expected text always uses 360, also in the round where the panel's own period is 0.
        // With the stamp 150 minutes old, about 210 minutes remain.
        EXPECT_EQ(
            board->refreshButtonLabel->text(),
            ScHelper::LocalizedTimeSpanToString(
                TimeSpan::FromMinutes(BoardRefresh::MinutesToDue(record->refreshedTimeUnix, 360.0f)), -1));
        ASSERT_FALSE(board->deliveryQuests.empty());
        ASSERT_FALSE(record->stages.empty()) << "the roll is saved for both boards";
        EXPECT_TRUE(std::is_sorted(board->deliveryQuests.begin(), board->deliveryQuests.end(),
                                   [](const auto& a, const auto& b) { return a->name > b->name; }));
        std::vector<std::string> first;
        for (const auto& s : board->deliveryQuests) first.push_back(s->specialID);
        const std::string stamp = record->refreshedTimeUnix;
        Close();
        board->deliveryQuests.clear();  // as after a restart: restored from the save
        Open();
        std::vector<std::string> again;
        for (const auto& s : board->deliveryQuests) again.push_back(s->specialID);
        // Both lists are sorted because only the set of offers has to survive, not the order they
        // were collected in.
        std::sort(first.begin(), first.end());
        std::sort(again.begin(), again.end());
        EXPECT_EQ(again, first);
        // The stamp is now younger than a period, so opening again must neither roll nor move it.
        EXPECT_EQ(record->refreshedTimeUnix, stamp);
        Close();
    }
}

TEST_F(DivisionQuestBoard, AGemRefreshWaitsForItsOwnTopUpOnly) {
    // A stamp of this moment leaves nothing overdue, so from here on only a paid refresh can
    // change it.
    record->refreshedTimeUnix = std::to_string(Now());
    UIDivisionQuest* board = Open();
    ASSERT_NE(board, nullptr);
    const std::string fresh = record->refreshedTimeUnix;
    // The stamp is the sign of a refresh: it stays equal to the text taken after opening until a
    // new roll writes another.
    auto refreshed = [&] { return record->refreshedTimeUnix != fresh; };

    // Short of gems, the top-up is declined: a purchase made later elsewhere buys nothing here.
    slot->gem = 0;
    board->OnBtn_Refresh();
    board->ConfirmationCallback(1);
    main->AlternateGemPurchaseNoMethod();
    slot->gem = 100;
    Step(1.0);
    // Plays a purchase that succeeded somewhere else. A handler left over from the declined top-up
    // would now find 100 gems and spend some of them.
    main->GemFlowCallback.Invoke(true);
    EXPECT_FALSE(refreshed());
    EXPECT_EQ(slot->gem, 100);

    // Waiting for a top-up, then closed: the answer finds no board to pay.
    slot->gem = 0;
    board->OnBtn_Refresh();
    board->ConfirmationCallback(1);
    // Closing has to drop the waiting handler, or the answer below would charge the player for a
    // board no longer on screen.
    board->OnBtn_Close();
    StepFrames(20, kFrame);
    slot->gem = 100;
    main->GemFlowCallback.Invoke(true);
    EXPECT_FALSE(refreshed());
    EXPECT_EQ(slot->gem, 100);

    // Its own top-up bought: paid at the panel's price, once the balance covers it.
    board = Open();
    slot->gem = 0;
    board->OnBtn_Refresh();
    // The price is read from the panel before confirming, and the final balance is checked against
    // this same number.
    const int price = board->shopConfirmation->requiredGem;
    EXPECT_EQ(price, 36) << "360 minutes left";
    board->ConfirmationCallback(1);
    // 30 gems are fewer than the 36 asked, so a successful purchase alone does not pay. That
    // attempt is then over, which is why the refresh is requested and confirmed again below.
    slot->gem = 30;
    main->GemFlowCallback.Invoke(true);
    EXPECT_FALSE(refreshed()) << "the balance is checked again";
    board->OnBtn_Refresh();
    board->ConfirmationCallback(1);
    slot->gem = 50;
    main->GemFlowCallback.Invoke(true);
    EXPECT_TRUE(refreshed());
    // 50 less 36 leaves 14: the price is taken once, although the refresh was requested several
    // times.
    EXPECT_EQ(slot->gem, 50 - price);
    EXPECT_EQ(slot->refreshListCount, 1);
}

TEST_F(DivisionQuestBoard, OffersWithABadRankOrIndexAndALowKnightAreHandledSafely) {
    record->refreshedTimeUnix = std::to_string(Now());
    UIDivisionQuest* board = Open();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->deliveryQuests.empty());
    // A copy, so that the bad rank and the missing areas do not reach the stage the board itself
    // offered.
    auto odd = std::make_shared<GameData::Stage>(*board->deliveryQuests[0]);
    odd->delivery.rank = 99;
    odd->areas.clear();  // no first enemy: no preview
    board->deliveryQuests = {odd};
    board->Setup();
    UIDivisionQuestSlot* view = board->deliveryBoxes[0].get();
    EXPECT_FALSE(view->rankWord->gameObject()->activeSelf());
    EXPECT_FALSE(view->skelAnim->gameObject()->activeSelf());
    EXPECT_TRUE(Logged("no rank picture for rank 99"));

    // The list holds one offer, so 7 lies past its end and -1 before its start; neither may read
    // from it.
    board->OnBtn_Slot(7);
    board->OnBtn_Slot(-1);
    EXPECT_TRUE(Logged("no offer at 7"));
    board->OnBtn_Slot(0);
    // The outcome depends on the knight's health: with enough of it the offer becomes the current
    // delivery and the selected level is marked as a quest.
    if (knight->HpIsEnough()) {
        ASSERT_NE(slot->curDelivery, nullptr);
        EXPECT_EQ(slot->curDelivery->name, odd->name);
        ASSERT_TRUE(main->CurSelectedLevel().has_value());
        EXPECT_TRUE(main->CurSelectedLevel()->isQuest);
        return;
    }
    // Below half health the recovery comes up over the board instead.
    EXPECT_TRUE(board->blocker->gameObject()->activeSelf());
    // No delivery and a delivery without a name both count as nothing taken.
    EXPECT_EQ(slot->curDelivery ? slot->curDelivery->name : std::string(), "");
    board->HideBlocker();
    // The blocker gets 0.4 s in all to go away after HideBlocker().
    Step(0.35);
    Step(0.05);
    EXPECT_FALSE(board->blocker->gameObject()->activeSelf());
}

}  // namespace
