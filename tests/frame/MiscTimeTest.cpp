// Dates, stamps and countdown texts of Misc on the engine's fixed calendar clock.
#include <gtest/gtest.h>

#include <string>

#include "game/frame/Misc.h"
#include "support/EngineFixture.h"

namespace {

// Checks how Misc reads dates and stamps, measures the time to or from now, and words what is
// left. Results that depend on now rest on the fixture's clock, which stands at 12:00 UTC on 15
// January 2026 and moves when frames are stepped. The parsing and Unix tests first set an offset
// of 60 minutes, so that a mix-up of local time and UTC shows as a wrong hour. Expected dates are
// built from their parts instead of being parsed, which keeps them independent of the code under
// test.
class MiscTime : public testing_support::EngineFixture {
  protected:
    static DateTime At(int y, int mo, int d, int h, int mi, int s) {
        return DateTime::FromParts(y, mo, d, h, mi, s);
    }
    const Misc::CountdownWords words{"d", "h", "m", "s"};
};

TEST_F(MiscTime, ParseDateTimeForms) {
    engine::Clock::SetFixed(testing_support::kFixedDateMs, 60);
    // The order of the tries matters for dates with slashes. "5/1/2026 1:02:03 PM" fits both
    // readings and must come out as 5 January, so day first is tried before month first when the
    // clock has 12 hours. For zoned texts, 10:00+02:00 is 08:00 UTC and thus 09:00 at the
    // 60-minute offset.
    struct Case {
        const char* text;
        DateTime expected;
    } cases[] = {
        {"01/15/2026 13:05:09", At(2026, 1, 15, 13, 5, 9)},
        {"5/1/2026 1:02:03 PM", At(2026, 1, 5, 13, 2, 3)},  // day first with a 12-hour clock
        {"12/1/2026 12:00:00 AM", At(2026, 1, 12, 0, 0, 0)},
        {"1/15/2026 3:04:05 PM", At(2026, 1, 15, 15, 4, 5)},  // no 15th month: read month first
        {"1/15/2026", At(2026, 1, 15, 0, 0, 0)},
        {"2026-01-15T10:00:00", At(2026, 1, 15, 10, 0, 0)},
        {"2026-01-15T10:00:00Z", At(2026, 1, 15, 11, 0, 0)},  // a zone turns it into local time
        {"2026-01-15T10:00:00+02:00", At(2026, 1, 15, 9, 0, 0)},
        {"2026-01-15", At(2026, 1, 15, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        auto parsed = Misc::ParseDateTime(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->ticks, c.expected.ticks) << c.text << " gave " << parsed->ToString();
    }
    EXPECT_EQ(Misc::ParseDateTime("2026-01-15T10:00:00.5")->Millisecond(), 500);
    // These fail on the value as well as on the form: a month 13 in either reading, 30 February,
    // hour 13 with PM, and a zone with a single digit.
    for (const char* bad : {"", "garbage", "13/13/2026 10:00:00", "2026-02-30", "1/15/2026 13:04:05 PM",
                            "2026-01-15T10:00:00+2"}) {
        // Clearing on each pass ties the count of one to the text being tried.
        engine::Log::ClearCaptured();
        EXPECT_FALSE(Misc::ParseDateTime(bad).has_value()) << bad;
        EXPECT_EQ(engine::Log::Count("Not a date"), 1) << bad;
    }
}

TEST_F(MiscTime, TimeDifferenceInMinutes) {
    EXPECT_EQ(Misc::GetTimeDifference("", 30), -1.0f);
    // The stamp is a count of milliseconds written as text.
    std::string tenMinutesAgo = std::to_string(testing_support::kFixedDateMs - 10 * 60000);
    // The result is the limit less the minutes gone by: 30 - 10 = 20. With a limit of 0 it falls
    // to -10, so a negative result can also mean that the time has run out.
    EXPECT_NEAR(Misc::GetTimeDifference(tenMinutesAgo, 30), 20.0f, 1e-3f);
    EXPECT_NEAR(Misc::GetTimeDifference(tenMinutesAgo, 0), -10.0f, 1e-3f);
    StepFrames(60, 1.0);  // the fixed clock moves with unscaled time
    EXPECT_NEAR(Misc::GetTimeDifference(tenMinutesAgo, 30), 19.0f, 1e-3f);
    // Trailing letters and a number too large for 64 bits are refused like plain words. They
    // return -1, which could be a real result too, so the log is checked as well.
    for (const char* bad : {"abc", "12x", "99999999999999999999"}) {
        engine::Log::ClearCaptured();
        EXPECT_EQ(Misc::GetTimeDifference(bad, 30), -1.0f) << bad;
        EXPECT_TRUE(engine::Log::Contains("Not a time stamp")) << bad;
    }
}

TEST_F(MiscTime, IsTimeOver) {
    EXPECT_TRUE(Misc::IsTimeOver(TimeSpan(0)));
    // A tick is 100 nanoseconds, so 5000 ticks are 0.5 ms and count as over, while the full
    // millisecond below does not.
    EXPECT_TRUE(Misc::IsTimeOver(TimeSpan(5000)));  // half a millisecond
    EXPECT_TRUE(Misc::IsTimeOver(TimeSpan::FromParts(0, 0, -3, 0)));
    EXPECT_FALSE(Misc::IsTimeOver(TimeSpan::FromParts(0, 0, 0, 0, 1)));
}

TEST_F(MiscTime, CountdownTexts) {
    // The two largest units are shown and the rest is dropped: 1 day, 3 hours and 20 minutes give
    // "01d 03h". The raised second turns 59.5 s into "60s" and zero into "01s". Half a second past
    // the end still reads "00s", and two seconds past it gives an empty text.
    struct Case {
        TimeSpan span;
        const char* expected;
    } cases[] = {
        {TimeSpan::FromParts(1, 3, 20, 0), "01d 03h"},  {TimeSpan::FromParts(0, 2, 0, 0), "02h 00m"},
        {TimeSpan::FromParts(0, 0, 5, 10), "05m 11s"},  // seconds show one above their count
        {TimeSpan::FromParts(0, 0, 0, 59, 500), "60s"}, {TimeSpan(0), "01s"},
        {TimeSpan::FromParts(0, 0, 0, 0, -500), "00s"}, {TimeSpan::FromParts(0, 0, 0, -2), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Misc::CountdownText(c.span, words), c.expected) << c.expected;

    TimeSpan all = TimeSpan::FromParts(1, 2, 3, 4);
    EXPECT_EQ(Misc::CountdownText(all, true, true, true, true, words), "01d 02h 03m 05s");
    // The four flags choose days, hours, minutes and seconds. A unit keeps the blank behind it
    // when no later unit follows.
    EXPECT_EQ(Misc::CountdownText(all, false, true, false, false, words), "02h ");
    EXPECT_EQ(Misc::CountdownText(TimeSpan::FromParts(0, 0, 0, -2), true, true, true, true, words), "");
}

TEST_F(MiscTime, ConvertTimeDiff) {
    const char* start = "01/15/2026 12:00:00";
    EXPECT_EQ(Misc::ConvertTimeDiff(start, "01/16/2026 14:30:00"), "01d02h");
    EXPECT_EQ(Misc::ConvertTimeDiff(start, "01/15/2026 14:30:05"), "02h30m");
    // Seconds are shown as they are here, not raised by one as in CountdownText.
    EXPECT_EQ(Misc::ConvertTimeDiff(start, "01/15/2026 12:05:05"), "05m05s");
    EXPECT_EQ(Misc::ConvertTimeDiff(start, "01/15/2026 12:00:30"), "30s");
    EXPECT_EQ(Misc::ConvertTimeDiff(start, start), "");
    EXPECT_EQ(Misc::ConvertTimeDiff("01/15/2026 12:00:00", "01/15/2026 11:00:00"),
              "");                                                          // negative parts count as 0
    // Without a second date the span runs from the clock to the first date: 12:00 to 12:03 is
    // three minutes.
    EXPECT_EQ(Misc::ConvertTimeDiff("01/15/2026 12:03:00", ""), "03m00s");  // against now
    EXPECT_EQ(Misc::ConvertTimeDiff("someday", ""), "");
}

TEST_F(MiscTime, UnixSecondsReadAsLocalTime) {
    engine::Clock::SetFixed(testing_support::kFixedDateMs, 60);
    DateTime dayTwo = At(1970, 1, 2, 0, 0, 0);
    // Local midnight on 2 January is 23:00 UTC on the day before, one hour short of 86400 seconds.
    EXPECT_DOUBLE_EQ(Misc::DateTimeToUnixTime(dayTwo), 86400.0 - 3600.0);
    DateTime back = Misc::UnixTimeToDateTime(86400.0);
    EXPECT_EQ(back.kind, DateTimeKind::Local);
    EXPECT_EQ(back.ticks, At(1970, 1, 2, 1, 0, 0).ticks);
}

TEST_F(MiscTime, ResetCodesChangeByTheHour) {
    std::string a = Misc::GetValidResetCodeCustom(At(2026, 1, 15, 12, 1, 0));
    EXPECT_EQ(a.size(), 8u);
    // Minutes and seconds do not enter the code, so it holds from 12:01:00 to 12:59:59 and changes
    // at 13:00.
    EXPECT_EQ(a, Misc::GetValidResetCodeCustom(At(2026, 1, 15, 12, 59, 59)));
    EXPECT_NE(a, Misc::GetValidResetCodeCustom(At(2026, 1, 15, 13, 0, 0)));
    EXPECT_EQ(Misc::GetValidResetCode(), a);  // the fixed clock is 12:00 UTC with no offset
}

}  // namespace
