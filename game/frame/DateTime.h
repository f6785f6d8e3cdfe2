#pragma once
// Calendar values as the game's stored texts assume them: a date-time is a count of 100 ns ticks
// since 0001-01-01 00:00 with a kind (unspecified, UTC or local); a span is a signed tick count
// whose day, hour, minute, second and millisecond parts all carry its sign. "Now" comes only
// from the engine's calendar clock, so tests fix it.
#include <cstdint>
#include <string>

struct TimeSpan {
    static constexpr std::int64_t TicksPerMillisecond = 10000;
    static constexpr std::int64_t TicksPerSecond = 10000000;
    static constexpr std::int64_t TicksPerMinute = 600000000;
    static constexpr std::int64_t TicksPerHour = 36000000000;
    static constexpr std::int64_t TicksPerDay = 864000000000;

    std::int64_t ticks = 0;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t t) : ticks(t) {}
    /// Days, hours, minutes, seconds and milliseconds added up.
    static constexpr TimeSpan FromParts(std::int64_t d, std::int64_t h, std::int64_t m, std::int64_t s,
                                        std::int64_t ms = 0) {
        return TimeSpan(d * TicksPerDay + h * TicksPerHour + m * TicksPerMinute + s * TicksPerSecond +
                        ms * TicksPerMillisecond);
    }
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double ms);

    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }
    constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

    /// The standard form "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks + o.ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks - o.ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    /// Ticks of 1970-01-01 00:00.
    static constexpr std::int64_t UnixEpochTicks = 621355968000000000;
    static constexpr std::int64_t MaxTicks = 3155378975999999999;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    constexpr DateTime() = default;
    constexpr DateTime(std::int64_t t, DateTimeKind k) : ticks(t), kind(k) {}
    /// A date from its parts; false in `ok` (and the zero date) when a part is out of range.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified,
                              bool* ok = nullptr);
    /// Unix milliseconds as a UTC date.
    static DateTime FromUnixMs(std::int64_t ms);

    /// The engine clock's current UTC and local dates.
    static DateTime UtcNow();
    static DateTime Now();

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks / TimeSpan::TicksPerMillisecond % 1000); }
    std::int64_t ToUnixMs() const { return (ticks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond; }

    /// Local to UTC (and back) by the engine clock's zone offset; UTC and local stay as they are.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    /// "yyyy-MM-dd HH:mm:ss" (for logs and reports).
    std::string ToString() const;

    DateTime operator+(TimeSpan s) const { return DateTime(ticks + s.ticks, kind); }
    TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks - o.ticks); }
    bool operator==(const DateTime& o) const { return ticks == o.ticks; }
    auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
};
