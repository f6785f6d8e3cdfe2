// The donation screen: the desk opens each screen with its fills, the fills read what they can
// of a broken reply, the rank bar, the carousel, the held donate button, the submit's apply (the
// donated tier's item, clamped to what is held) and its failures, the name prompt once per save,
// and the timed work starting again when the screen comes back.
#include <gtest/gtest.h>

#include <string>

#include "engine/json/JsonReply.h"
#include "engine/tween/Tweens.h"
#include "game/divisions/UIDivisionDonation.h"
#include "game/divisions/UIDivisionReward.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"
#include "support/NativeAlerts.h"
#include "tests/divisions/DivisionScreensFixture.h"

namespace {

using engine::JsonReply;

// Plays donations on a stepped clock: a test sets what the player holds and what the fake server
// replies, presses the buttons, and reads the labels, the save slot and the forms that reached the
// server. OpenFromDesk stores the screen that DonateOn and Count read, so it has to come before
// them. A press and release sends the donation, Answer() steps until the reply is in, and some
// more frames let the screen apply it. Tests that loop over cases clear the popup queue after each
// one, so the next starts from a new opening.
class DivisionDonation : public DivisionScreensFixture {
  protected:
    UIDivisionDonation* OpenFromDesk() {
        TalkToDesk();
        EXPECT_TRUE(Showing("Division Donation"));
        // The check above does not end the test when it fails, so callers assert that the screen
        // is not null.
        screen = UIDivisionDonation::Instance();
        return screen;
    }
    bool DonateOn() {
        return ButtonExtensionGeneric::ButtonEventTrigger(screen->upgradeBtn.get())->Interactable();
    }
    // Tiers count from 0 here but from 1 in CurrentItemIndex(): Count(0) is the cell of tier 1.
    std::string Count(int tier) {
        return screen->potionMats[static_cast<std::size_t>(tier)]->quantity->text();
    }
    /// Answers the next submit with this result object.
    void SubmitReplies(const std::string& result) {
        // The result is spliced in as raw JSON and must be a valid object: {"a":3} becomes
        // {"success":1,"result":{"a":3}}.
        server.Fail("submit", Fake::Failure::Reply, R"({"success":1,"result":)" + result + "}");
    }
    UIDivisionDonation* screen = nullptr;
};

TEST_F(DivisionDonation, TheDeskOpensEachScreenWithItsFills) {
    struct Case {
        const char* what;
        int spid, reward;
        const char* screen;
    };
    for (const Case& c : {Case{"joined, nothing waiting", 12, 0, "Division Donation"},
                          Case{"a season reward waits", 12, 1, "Division Reward"},
                          Case{"unknown to the server", -1, 0, "Division Selection"}}) {
        SCOPED_TRACE(c.what);
        // The save says the same in each case, so the server's state alone decides which screen
        // opens. It is set again on each pass so that one case cannot colour the next.
        slot->divisionPlayerID = 12;
        slot->divisionID = 2;
        server.Edit([&](Fake::State& s) {
            s.spid = c.spid;
            s.reward = c.reward;
            s.rewards = "ITEM-26[50],ITEM-10[1000]";
        });
        TalkToDesk();
        EXPECT_TRUE(Showing(c.screen));
        if (std::string(c.screen) == "Division Donation") {
            UIDivisionDonation* d = UIDivisionDonation::Instance();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->titleLabel->text(), invariant::ToUpper(L("division_neverwhisk")));
            EXPECT_EQ(d->percentageLabel->text(), "2,500");
            EXPECT_EQ(d->rankingLabel->text(), invariant::ToUpper(L("division_rank")) + " 7");
            EXPECT_EQ(d->seasonLabel->text(), invariant::ToUpper(L("division_season_title")) + " 7");
            ASSERT_EQ(d->items.size(), 5u);
            EXPECT_EQ(d->potionMats[0]->title->text(), "RED HERB");
            EXPECT_EQ(d->CurrentItemIndex(), 1);
            EXPECT_FALSE(d->blocker->gameObject()->activeSelf()) << "lifted at the end of the first frame";
            // Opening gives the own division the tie-break bonus for the order only.
            EXPECT_EQ(d->divisionLogos[1]->value, 300);
            // The logos count from 0, so index 1 is division 2, the one in the save.
            EXPECT_EQ(d->divisionLogos[1]->rank, 1);
            EXPECT_FALSE(d->timeLabel->text().empty()) << "the season's end is counted down";
        }
        if (std::string(c.screen) == "Division Reward") {
            UIDivisionReward* r = UIDivisionReward::Instance();
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->seasonLabel->text(), invariant::ToUpper(L("division_season_title")) + " 6");
            EXPECT_TRUE(r->claimButton->interactable());
            EXPECT_EQ(slot->divisionPlayerID, 12);
        }
        // The popup has to be gone before the next talk, or Showing could still see the old one.
        pm->ClearQueue();
        StepFrames(20, kFrame);
    }
}

TEST_F(DivisionDonation, FillsReadWhatTheyCanAndTheBarNeverDividesByZero) {
    // Opened without the desk, because the fills are called below with replies written by hand.
    pm->OpenPopup("Division Donation");
    StepFrames(2, kFrame);
    screen = UIDivisionDonation::Instance();
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* what;
        const char* items;
        std::size_t tiers;
        float fill;
    };
    // The fill is rankExp over needExp, kept within 0 and 1: 30 of 120 gives 0.25 and 300 of 100
    // gives 1. Rank 2 is full even at 1 of 900, and a need of 0 gives 0. Among the bad tiers only
    // the fifth survives, as its "3" and "7" are whole numbers in text. The others have an amount
    // that is no number, an empty item, an amount of 0 and a credit of "2.5".
    const Case cases[] = {
        {"rank 1, 30 of 120",
         R"({"tier1":"ITEM-1","tier1Amount":5,"tier1Credit":10,"rank":1,"rankExp":30,"needExp":120})", 1,
         0.25f},
        {"the top rank is full",
         R"({"tier1":"ITEM-1","tier1Amount":5,"tier1Credit":10,"rank":2,"rankExp":1,"needExp":900})", 1,
         1.0f},
        {"nothing needed",
         R"({"tier1":"ITEM-1","tier1Amount":5,"tier1Credit":10,"rank":0,"rankExp":30,"needExp":0})", 1, 0.0f},
        {"more than needed",
         R"({"tier1":"ITEM-1","tier1Amount":5,"tier1Credit":10,"rank":0,"rankExp":300,"needExp":100})", 1,
         1.0f},
        {"bad tiers are left out",
         R"({"tier1":"ITEM-1","tier1Amount":"x","tier1Credit":10,"tier2":"","tier2Amount":1,"tier2Credit":1,
             "tier3":"ITEM-3","tier3Amount":0,"tier3Credit":1,"tier4":"ITEM-4","tier4Amount":2,"tier4Credit":"2.5",
             "tier5":"ITEM-5","tier5Amount":"3","tier5Credit":"7","rank":1,"rankExp":"x","needExp":100})",
         1, 0.0f},
        {"without tiers", R"({"rank":1,"rankExp":50,"needExp":100})", 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that the 300 of one case cannot pass for the unreadable "x" of the next,
        // which has to give an empty bar.
        screen->currentRankExp = 0;
        screen->PopulateItems(JsonReply::Parse(c.items));
        EXPECT_EQ(screen->items.size(), c.tiers);
        screen->InitData();
        StepFrames(2, kFrame);
        EXPECT_FLOAT_EQ(screen->bar1->fillAmount(), c.fill);
        EXPECT_FLOAT_EQ(screen->bar2->fillAmount(), c.fill);
        // With five tiers, tier 2 rests at (2 - 1) / (5 - 1) = 0.25. With one tier that divisor is
        // 0, so the position needs a value of its own.
        EXPECT_FLOAT_EQ(screen->scrollView->horizontalNormalizedPosition(), 0.0f) << "one tier scrolls to 0";
    }

    // Absent, partial and bad fills leave the screen as it was.
    screen->percentageLabel->setText("1,200");
    // Planted so that the change to the unranked title can be seen. The first reply has to leave
    // it alone; the second has a bad total_credit, yet its world_ranking of 0 is still read.
    screen->worldRanking = 7;
    screen->PopulatePlayerInfo(JsonReply::Parse(R"({"world_ranking":0})"));
    EXPECT_EQ(screen->percentageLabel->text(), "1,200") << "no total_credit: the object is ignored";
    screen->PopulatePlayerInfo(JsonReply::Parse(R"({"total_credit":"lots","world_ranking":0,"season":3})"));
    EXPECT_EQ(screen->percentageLabel->text(), "1,200");
    EXPECT_EQ(screen->rankingLabel->text(), L("division_unrank_title"));
    // Two of the replies below carry two good totals and one missing or unreadable. A fill that
    // applied them one by one would leave 1 and 2 on the logos, so 50 everywhere proves all or
    // nothing.
    for (auto& logo : screen->divisionLogos) logo->SetValue(50);
    screen->PopulateDivision(JsonReply::Parse(R"({"total_pyrodash":1,"total_neverwhisk":2})"), true);
    screen->PopulateDivision(
        JsonReply::Parse(R"({"total_pyrodash":1,"total_neverwhisk":2,"total_etherdawn":"x"})"), true);
    screen->PopulateDivision(JsonReply::Parse("[1,2,3]"), true);
    for (auto& logo : screen->divisionLogos) EXPECT_EQ(logo->value, 50);
    const std::string shown = screen->timeLabel->text();
    screen->PopulateTimestamp(JsonReply::Parse(R"({"start":"x","end":"01/01/2001 00:00:00"})"));
    StepFrames(5, kFrame);
    EXPECT_EQ(screen->timeLabel->text(), shown) << "a season already over leaves the label";
}

TEST_F(DivisionDonation, TheCarouselMovesOneTierPerArrowOrLongEnoughDrag) {
    Hold("ITEM-1", 5);
    OpenFromDesk();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->leftBtn->gameObject()->activeSelf());
    // Called though the arrow is hidden: the method itself has to stop at the first tier.
    screen->OnBtn_Left();
    EXPECT_EQ(screen->CurrentItemIndex(), 1);
    EXPECT_TRUE(DonateOn()) << "five of ITEM-1 pay for tier 1";
    screen->OnBtn_Right();
    EXPECT_EQ(screen->CurrentItemIndex(), 2);
    EXPECT_FALSE(DonateOn()) << "none of ITEM-2";
    struct Drag {
        // Positive values lower the scroll position, towards tier 1.
        float by;
        int tier;
    };
    // From tier 2 at 0.25: a drag's direction moves one tier, a short one snaps back.
    for (const Drag& d : {Drag{0.05f, 2}, Drag{0.06f, 1}, Drag{-0.06f, 2}, Drag{-0.3f, 3}}) {
        // Lets the last move settle, so that the scroll starts from a position at rest.
        StepFrames(10, kFrame);
        screen->OnStartScroll();
        // Each pass goes on from the tier where the last one ended: 2 stays 2 at 0.05, then 1, 2
        // and 3. The last drag of 0.3 is longer than the 0.25 between two tiers and still moves
        // just one.
        screen->scrollView->setHorizontalNormalizedPosition(screen->startScroll - d.by);
        screen->OnStopScroll();
        EXPECT_EQ(screen->CurrentItemIndex(), d.tier) << d.by;
    }
    // Eight presses from tier 3 would lead far past the end; the index stops at 5.
    for (int i = 0; i < 8; ++i) screen->OnBtn_Right();
    EXPECT_EQ(screen->CurrentItemIndex(), 5);
    EXPECT_FALSE(screen->rightBtn->gameObject()->activeSelf());
}

TEST_F(DivisionDonation, HoldingRaisesTheMultipleWhileItIsAffordable) {
    struct Case {
        const char* what;
        int held;
        double holdFor;
        int multiplier;
        // The button stays on while the next multiple can be paid: 50 covers the 10 for two and
        // 100 the 25 for five, but 15 falls short of the 20 for four and 5 short of the 10 for
        // two.
        bool donateOnWhileHeld;
    };
    for (const Case& c : {Case{"a tap", 50, 0.3, 1, true}, Case{"three times the amount", 15, 1.5, 3, false},
                          Case{"exactly one amount", 5, 0.8, 1, false}, Case{"plenty", 100, 1.35, 4, true}}) {
        SCOPED_TRACE(c.what);
        Hold("ITEM-1", c.held);
        OpenFromDesk();
        ASSERT_NE(screen, nullptr);
        screen->TurnInButtonDown();
        Step(0.01);
        // The rest is red when it no longer pays for another donation of 5: holding 5 leaves a red
        // 0, holding 15 a white 10.
        EXPECT_EQ(Count(0), "<color=#" + std::string(c.held - 5 < 5 ? "FF1200FF" : "FFFFFFFF") + ">" +
                                std::to_string(c.held - 5) + "</color>")
            << "the cell previews what one donation leaves";
        const int frames = static_cast<int>(c.holdFor / 0.01);
        StepFrames(frames, 0.01);
        EXPECT_EQ(screen->multiplier, c.multiplier);
        EXPECT_EQ(DonateOn(), c.donateOnWhileHeld);
        screen->TurnInButtonUp();
        Answer();
        // The server keeps the forms of the earlier cases too, so the last one is read.
        const auto forms = server.FormsOf("submit");
        ASSERT_FALSE(forms.empty());
        // The multiple travels apart from the amount: for 15 held and a multiple of 3 the form
        // says m 3, ia 5 and oa 15, where oa is the count before anything is taken.
        EXPECT_EQ(forms.back().Get("m"), std::to_string(c.multiplier));
        EXPECT_EQ(forms.back().Get("ia"), "5");
        EXPECT_EQ(forms.back().Get("oa"), std::to_string(c.held));
        EXPECT_EQ(screen->multiplier, 1) << "the next press starts again at one";
        StepFrames(10, kFrame);
        EXPECT_EQ(Held("ITEM-1"), c.held - 5 * c.multiplier);
        pm->ClearQueue();
        StepFrames(20, kFrame);
    }
}

TEST_F(DivisionDonation, TheApplyTakesTheDonatedItemClampedAndCountsTheCredits) {
    struct Case {
        const char* what;
        const char* reply;
        int heldAfter;  // of ITEM-1, from 12
        int counter;    // from 1,200
        int logo;       // own division, from 200
    };
    // The size of "a" is what gets taken, up to the 12 held. The lowest int has no positive
    // counterpart in that type, so simply negating it would overflow; here it takes all 12.
    // Without "a" the whole reply is ignored, its credit of 50 included, while without "c" the
    // items still go.
    const Case cases[] = {
        {"a negative count takes its size", R"({"a":-5,"c":50,"r":1,"cre":0,"ne":100})", 7, 1250, 250},
        {"a positive one too", R"({"a":5,"c":50,"r":1,"cre":0,"ne":100})", 7, 1250, 250},
        {"never more than is held", R"({"a":-2147483648,"c":50,"r":1,"cre":0,"ne":100})", 0, 1250, 250},
        {"no count changes nothing", R"({"c":50,"r":1})", 12, 1200, 200},
        {"a missing credit counts none", R"({"a":3})", 9, 1200, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hold("ITEM-1", 12);
        // Held in the same number as ITEM-1, so that taking from the tier on show instead of the
        // donated one would be noticed.
        Hold("ITEM-2", 12);
        OpenFromDesk();
        ASSERT_NE(screen, nullptr);
        // The opening fills have to be through first, or they could write over the values set
        // next.
        StepFrames(10, kFrame);
        screen->percentageLabel->setText("1,200");
        // Division 2 starts at 200, so a credit of 50 has to give 250 here and 1,250 on the
        // counter.
        for (auto& logo : screen->divisionLogos) logo->SetValue(logo->divisionId * 100);
        SubmitReplies(c.reply);
        screen->TurnInButtonDown();
        screen->TurnInButtonUp();
        screen->OnBtn_Right();  // moved before the apply: the donated tier still pays
        Answer();
        StepFrames(10, kFrame);
        EXPECT_EQ(Held("ITEM-1"), c.heldAfter);
        EXPECT_EQ(Held("ITEM-2"), 12);
        EXPECT_EQ(screen->percentageLabel->text(), invariant::FormatNumber(c.counter, "N0", false));
        EXPECT_EQ(screen->divisionLogos[1]->value, c.logo);
        pm->ClearQueue();
        StepFrames(20, kFrame);
    }
}

TEST_F(DivisionDonation, ARefusalOrAFailureTakesNothingAndShowsTheRealCountAgain) {
    struct Case {
        const char* what;
        Fake::Failure failure;
    };
    for (const Case& c :
         {Case{"a refusal", Fake::Failure::Error}, Case{"a transport failure", Fake::Failure::HttpError}}) {
        SCOPED_TRACE(c.what);
        Hold("ITEM-1", 12);
        OpenFromDesk();
        ASSERT_NE(screen, nullptr);
        server.Fail("submit", c.failure, "no donations today");
        screen->TurnInButtonDown();
        screen->TurnInButtonUp();
        EXPECT_FALSE(DonateOn()) << "off while the donation is sent";
        Answer();
        StepFrames(10, kFrame);
        ASSERT_NE(testing_support::ShownAlert(), nullptr);
        testing_support::AnswerAlert(0);
        EXPECT_EQ(Held("ITEM-1"), 12);
        EXPECT_TRUE(DonateOn()) << "re-evaluated at once";
        // During the press the cell shows 12 - 5 = 7. Nothing was taken, so it has to go back to
        // 12, in white because 12 still pays for a donation.
        EXPECT_EQ(Count(0), "<color=#FFFFFFFF>12</color>") << "the preview gives way to the real count";
        server.Heal("submit");
        pm->ClearQueue();
        StepFrames(20, kFrame);
    }
}

TEST_F(DivisionDonation, ARefreshReplyWhileTheDonationWaitsIsNotTakenForIt) {
    Hold("ITEM-1", 12);
    OpenFromDesk();
    ASSERT_NE(screen, nullptr);
    SubmitReplies(R"({"a":5,"c":50,"r":1,"cre":0,"ne":100})");
    // The background refresh goes out in the same frame as the donation.
    screen->timer = screen->timerThreshold;
    screen->TurnInButtonDown();
    screen->TurnInButtonUp();
    StepFrames(2, kFrame);
    Answer();
    StepFrames(10, kFrame);
    // Without this the test could pass with no second reply on the way. The donation's reply is
    // the one with "a" of 5, and 12 - 5 = 7 shows that it was the one applied.
    EXPECT_EQ(server.FormsOf("getdivisioninfo").size(), 1u) << "both were in flight together";
    EXPECT_EQ(Held("ITEM-1"), 7) << "the donation's own reply took the items";
}

TEST_F(DivisionDonation, ARefusedNameAsksOncePerSave) {
    Hold("ITEM-1", 50);
    OpenFromDesk();
    ASSERT_NE(screen, nullptr);
    // The flag comes as the text "true", not as a JSON boolean, and has to be understood that way.
    // The donation itself succeeds, and 50 held pay for both rounds.
    SubmitReplies(R"({"a":5,"c":5,"r":1,"cre":0,"ne":100,"invalid":"true"})");
    for (int i = 0; i < 2; ++i) {
        screen->TurnInButtonDown();
        screen->TurnInButtonUp();
        Answer();
        StepFrames(10, kFrame);
        if (i == 0) {
            ASSERT_NE(testing_support::ShownAlert(), nullptr);
            EXPECT_EQ(testing_support::ShownAlert()->title, L("Invalid Name"));
            testing_support::AnswerAlert(1);
            StepFrames(2, kFrame);
        } else {
            EXPECT_EQ(testing_support::ShownAlert(), nullptr) << "asked once";
        }
    }
    // The mark sits in the save slot and not on the screen, so it outlasts the popup.
    EXPECT_TRUE(slot->divisionInvalid);
}

TEST_F(DivisionDonation, BackFromTheLeaderboardTheTimedWorkStartsAgain) {
    OpenFromDesk();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(engine::Tweens::IsTweening(UIDivisionDonation::kSeasonTimeLoop));
    // Hiding the screen ends the countdown loop, so showing it again has to start a new one.
    screen->gameObject()->SetActive(false);
    EXPECT_FALSE(engine::Tweens::IsTweening(UIDivisionDonation::kSeasonTimeLoop));
    // Emptied so that a text seen later can only come from the restarted countdown.
    screen->timeLabel->setText("");
    screen->gameObject()->SetActive(true);
    StepFrames(5, kFrame);
    EXPECT_TRUE(engine::Tweens::IsTweening(UIDivisionDonation::kSeasonTimeLoop));
    EXPECT_FALSE(screen->timeLabel->text().empty()) << "the countdown runs again";
    // Counted after the screen is back, so that only a refresh sent during the next 31 seconds
    // makes the number grow.
    const std::size_t refreshes = server.FormsOf("getdivisioninfo").size();
    StepFrames(31, 1.0);
    Answer();
    EXPECT_GT(server.FormsOf("getdivisioninfo").size(), refreshes) << "and so does the background refresh";
}

}  // namespace
