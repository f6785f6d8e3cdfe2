/*
 * Converts between tick counts and calendar parts. Dates pass through a day number counted from
 * 0001-01-01: FromParts builds ticks from it, and Year, Month and Day recover the parts from it.
 * The clock supplies the current time and the zone offset, and the kind decides whether a
 * conversion shifts the ticks.
 */
#include "game/frame/DateTime.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Time.h"

namespace {

// Days since 0001-01-01 of a proleptic Gregorian date, and back (civil-from-days arithmetic).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0: 1 March gives 0, 1 April 31 and 1 January 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 has era 4 and doe 135080: 584388 + 135080 - 719468 + 719162 = 719162, which times
    // TicksPerDay equals UnixEpochTicks.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;  // shift 1970 -> 0001
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468 - 719162;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections keep leap days in their own year: day 1460 gives (1460 - 1) / 365 = 3, where
    // a plain division would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month must be 1 to 12, as it indexes the table directly. 2000 is a leap year, 1900 is
    // not.
    return m == 2 && leap ? 29 : kDays[m - 1];
}

TimeSpan FromDouble(double v, double scale) {
    double t = std::round(v * scale);
    // Written as a negated test so that NaN fails it too. NaN, infinities and values too big for
    // the tick count become a zero span instead of an undefined cast.
    if (!(t > -9.2e18 && t < 9.2e18)) return TimeSpan(0);
    return TimeSpan(static_cast<std::int64_t>(t));
}

}  // namespace

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromDouble(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromDouble(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double ms) {
    return FromDouble(ms, TicksPerMillisecond);
}

std::string TimeSpan::ToString() const {
    std::int64_t t = ticks < 0 ? -ticks : ticks;
    std::string out = ticks < 0 ? "-" : "";
    std::int64_t days = t / TicksPerDay;
    if (days) out += fmt::format("{}.", days);
    out += fmt::format("{:02}:{:02}:{:02}", t / TicksPerHour % 24, t / TicksPerMinute % 60,
                       t / TicksPerSecond % 60);
    // The fraction appears only when non-zero, always with seven digits: one day and 1.5 seconds
    // gives "1.00:00:01.5000000".
    if (t % TicksPerSecond) out += fmt::format(".{:07}", t % TicksPerSecond);
    return out;
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                             DateTimeKind kind, bool* ok) {
    // The order matters: DaysInMonth is reached only after the month has passed its range check.
    // 2024-02-29 is accepted, 2023-02-29 is not.
    bool valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                 day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
                 second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
    if (ok) *ok = valid;
    if (!valid) return DateTime(0, kind);
    std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return DateTime(days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                        minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                        millisecond * TimeSpan::TicksPerMillisecond,
                    kind);
}

DateTime DateTime::FromUnixMs(std::int64_t ms) {
    return DateTime(UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

DateTime DateTime::UtcNow() {
    return FromUnixMs(engine::Clock::UtcNowMs());
}
DateTime DateTime::Now() {
    DateTime d = FromUnixMs(engine::Clock::LocalNowMs());
    // FromUnixMs marks its result as UTC. Without this change ToLocalTime would add the zone
    // offset to a time that is already local.
    d.kind = DateTimeKind::Local;
    return d;
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks / TimeSpan::TicksPerDay, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks / TimeSpan::TicksPerDay, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks / TimeSpan::TicksPerDay, y, m, d);
    return d;
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    // An unspecified kind is treated as local here, but as UTC in ToLocalTime. With an offset of
    // 120 minutes, 10:00 becomes 08:00.
    return DateTime(ticks - engine::Clock::UtcOffsetMinutes() * TimeSpan::TicksPerMinute, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    return DateTime(ticks + engine::Clock::UtcOffsetMinutes() * TimeSpan::TicksPerMinute,
                    DateTimeKind::Local);
}

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(),
                       Second());
}
