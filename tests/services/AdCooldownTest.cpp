// The per-source ad cooldown on the fixed calendar: the worked window of three views, the
// countdown texts, a window just over, a stamp that is no date, arrays shorter than the six
// sources, and a count threshold of zero.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "game/frame/DateTime.h"
#include "game/playerdata/SaveSlot.h"
#include "game/services/AdManager.h"
#include "game/services/RewardedAdController.h"
#include "support/EngineFixture.h"

namespace {

using Quillora::Advertisement::AdSource;
using testing_support::kFixedDateMs;

constexpr std::int64_t kMinuteMs = 60000;

/// The stamp text of a UTC time in milliseconds.
std::string Stamp(std::int64_t ms) {
    // The text has whole seconds, so milliseconds are lost. Comparing stamps as strings works
    // because both sides are cut the same way.
    const DateTime d = DateTime::FromUnixMs(ms);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", d.Month(), d.Day(), d.Year(), d.Hour(),
                       d.Minute(), d.Second());
}

// Both threshold lists are indexed by ad source, with SHOP at 0. The settings give 60 minutes for
// each counted view and hold a source when its view count reaches a multiple of three.
class AdCooldown : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ads = engine::GameObject::Create("Ads")->AddComponent<RewardedAdController>();
        ads->timerThreshold = {60, 60, 60, 60, 60, 60};
        ads->timerCountThreshold = {3, 3, 3, 3, 3, 3};
    }
    void At(std::int64_t ms) { engine::Clock::SetFixed(ms); }

    RewardedAdController* ads = nullptr;
    SaveSlot slot;
};

TEST_F(AdCooldown, ThreeViewsHoldTheSourceUntilTheWindowEndsAndALateViewStartsANewOne) {
    const std::int64_t t = kFixedDateMs;
    At(t);
    // The first view writes the stamp and opens a window of 60 minutes. The second, at minute 10,
    // extends it to 120 counted from that same stamp.
    ads->AddTimerTo(slot, AdSource::SHOP);
    EXPECT_EQ(slot.adsTimer[0], Stamp(t));
    EXPECT_EQ(slot.adsThreshold[0], 60);
    EXPECT_EQ(slot.adsWatchCount[0], 1);
    EXPECT_FALSE(ads->HitsLimit(slot, AdSource::SHOP)) << "one view is no multiple of three";
    At(t + 10 * kMinuteMs);
    ads->AddTimerTo(slot, AdSource::SHOP);
    EXPECT_EQ(slot.adsThreshold[0], 120);
    At(t + 20 * kMinuteMs);
    ads->AddTimerTo(slot, AdSource::SHOP);
    EXPECT_EQ(slot.adsWatchCount[0], 3);
    EXPECT_EQ(slot.adsThreshold[0], 120) << "the third view adds nothing";
    EXPECT_TRUE(ads->HitsLimit(slot, AdSource::SHOP));
    // At minute 20 of 120 there are 100 minutes left, which is 1 h 40 m; the text adds one to the
    // minutes and shows 41. At minute 119 the single minute left reads 02M for the same reason.
    EXPECT_EQ(ads->GetRemainingTime(), "01H:41M");
    At(t + 119 * kMinuteMs);
    EXPECT_TRUE(ads->HitsLimit(slot, AdSource::SHOP));
    EXPECT_EQ(ads->GetRemainingTime(), "02M");

    // Minute 130 lies past the 120-minute window, so this view stamps a new one. The view count is
    // not reset and goes from 3 to 4, which is no multiple of three.
    At(t + 130 * kMinuteMs);
    ads->AddTimerTo(slot, AdSource::SHOP);
    EXPECT_EQ(slot.adsTimer[0], Stamp(t + 130 * kMinuteMs));
    EXPECT_EQ(slot.adsWatchCount[0], 4);
    EXPECT_EQ(slot.adsThreshold[0], 60) << "a new window from zero, then one view's minutes";
    for (std::size_t i = 1; i < 6; ++i) EXPECT_TRUE(slot.adsTimer[i].empty()) << "other sources untouched";
}

TEST_F(AdCooldown, TheCountdownShowsHoursAndMinutesPlusOneAndDropsTheDays) {
    struct Case {
        std::int64_t leftMs;
        const char* text;
    };
    // Each case pairs the time left with its text. 65 min 20 s is 1 h 5 m and shows 06. 12 h 59 m
    // shows 60, since the added minute does not carry into the hours. 26 h is one day and 2 h, and
    // the day is dropped.
    const Case cases[] = {{(65 * 60 + 20) * 1000, "01H:06M"},
                          {(12 * 60 + 59) * kMinuteMs, "12H:60M"},
                          {30 * 1000, "01M"},
                          {(8 * 60 + 59) * 1000, "09M"},
                          {9 * kMinuteMs, "10M"},
                          {26 * 60 * kMinuteMs, "02H:01M"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::int64_t start = kFixedDateMs;
        slot.adsTimer[0] = Stamp(start);
        // A window of 48 hours is long enough for the 26-hour case, and a count of 3 puts the
        // source in its held state. The clock is then set back from the window's end by the time
        // left.
        slot.adsThreshold[0] = 48 * 60;
        slot.adsWatchCount[0] = 3;
        At(start + 48 * 60 * kMinuteMs - c.leftMs);
        EXPECT_TRUE(ads->HitsLimit(slot, AdSource::SHOP));
        EXPECT_EQ(ads->GetRemainingTime(), c.text);
    }
}

TEST_F(AdCooldown, AWindowJustOverAnswersFalseAndStartsAFreshWindow) {
    slot.adsTimer[1] = Stamp(kFixedDateMs);
    slot.adsThreshold[1] = 30;
    // Six is a multiple of three, so the count alone would hold the source; the false answer comes
    // from the window having ended one second ago.
    slot.adsWatchCount[1] = 6;
    At(kFixedDateMs + 30 * kMinuteMs + 1000);
    // A leftover text shows that the check clears the countdown when the source is free. The check
    // also writes to the slot, so calling it is not a plain read.
    ads->remainingTime = "stale";
    EXPECT_FALSE(ads->HitsLimit(slot, AdSource::DELIVERY));
    EXPECT_EQ(ads->GetRemainingTime(), "");
    EXPECT_EQ(slot.adsTimer[1], Stamp(kFixedDateMs + 30 * kMinuteMs + 1000)) << "re-stamped now";
    EXPECT_EQ(slot.adsThreshold[1], 0);
    EXPECT_EQ(slot.adsWatchCount[1], 6) << "the count runs on";
}

TEST_F(AdCooldown, AStampThatIsNoDateCountsAsNone) {
    At(kFixedDateMs);
    slot.adsTimer[2] = "soon-ish";
    // With a count of 3 a readable stamp could hold the source, but without a usable date there is
    // no window to wait for.
    slot.adsWatchCount[2] = 3;
    EXPECT_FALSE(ads->HitsLimit(slot, AdSource::NOTICE_BOARD));
    ads->AddTimerTo(slot, AdSource::NOTICE_BOARD);
    EXPECT_EQ(slot.adsTimer[2], Stamp(kFixedDateMs)) << "a view starts a window as after no stamp";
    EXPECT_EQ(slot.adsThreshold[2], 60);
    EXPECT_EQ(slot.adsWatchCount[2], 4);
}

TEST_F(AdCooldown, ShortArraysArePaddedForTheSixthSourceAndAZeroCountHoldsEveryView) {
    At(kFixedDateMs);
    // LEILA has index 5, one past the end of a new slot's arrays. Asking about it answers false,
    // and recording a view grows the three arrays to six entries.
    ASSERT_EQ(slot.adsTimer.size(), 5u) << "a new slot's five entries";
    ads->timerThreshold = {60, 60, 60, 60, 60};
    ads->timerCountThreshold = {3, 3, 3, 3, 3};
    EXPECT_FALSE(ads->HitsLimit(slot, AdSource::LEILA));
    ads->AddTimerTo(slot, AdSource::LEILA);
    ASSERT_EQ(slot.adsTimer.size(), 6u);
    ASSERT_EQ(slot.adsThreshold.size(), 6u);
    ASSERT_EQ(slot.adsWatchCount.size(), 6u);
    EXPECT_EQ(slot.adsThreshold[5], 0) << "a missing editor entry adds 0 minutes";
    EXPECT_EQ(slot.adsWatchCount[5], 1);
    EXPECT_TRUE(ads->HitsLimit(slot, AdSource::LEILA)) << "a missing count counts as 1";
    EXPECT_EQ(ads->GetRemainingTime(), "01M");

    SaveSlot longer;
    longer.adsTimer.resize(8);
    ads->AddTimerTo(longer, AdSource::SHOP);
    EXPECT_EQ(longer.adsTimer.size(), 8u) << "never shortened";

    ads->timerCountThreshold = {0, 3, 3, 3, 3, 3};
    ads->AddTimerTo(slot, AdSource::SHOP);
    EXPECT_TRUE(ads->HitsLimit(slot, AdSource::SHOP)) << "a zero count holds after every view";
    // NONE and an out-of-range source have no array entry, so they are never held.
    EXPECT_FALSE(ads->HitsLimit(slot, AdSource::NONE));
    EXPECT_FALSE(ads->HitsLimit(slot, static_cast<AdSource>(9)));

    // The first list is one entry short and the second has a zero at index 1. Each problem gives
    // one message, in the order of the arguments.
    const std::vector<std::string> faults = AdManager::CheckContent({1, 2, 3, 4, 5}, {3, 0, 3, 3, 3, 3});
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("timerThreshold has 5 entries"), std::string::npos);
    EXPECT_NE(faults[1].find("timerCountThreshold[1] is 0"), std::string::npos);
}

TEST_F(AdCooldown, WithoutASaveSlotNothingIsRecordedOrHeld) {
    // These calls take no slot, so they must cope with there being none: they return quietly, and
    // the limit reads as not reached.
    ads->AddTimer(AdSource::SHOP);
    EXPECT_FALSE(ads->IsPlayerHitAdsLimit(AdSource::SHOP));
    ads->ResetTime(AdSource::SHOP);
}

}  // namespace
