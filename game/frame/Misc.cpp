/*
 * Collects stateless helpers that other code calls one at a time: dates and countdown texts,
 * number and text formatting, chance rolls, colour codes, transform edits and a text cipher. Date
 * texts go through small cursor-based parsers, which ParseDateTime tries in a fixed order. Most
 * conversions answer bad input with a fallback value, often after a warning in the log, so callers
 * must know that value to notice a failure. The cipher takes its key and IV from the settings at
 * each call.
 */
#include "game/frame/Misc.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Rijndael.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/helpers/InvariantText.h"

// The suffix for each further group of three digits, starting at thousands. FormatValue indexes it
// by position, so the order is part of the format.
const std::array<const char*, 30> Misc::IntegerRep = {
    "K",  "M",  "B",  "T",  "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj", "kk",
    "ll", "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx", "yy", "zz"};

// Read afresh at each use. Text enciphered under one key cannot be read back after this setting
// changes.
std::string Misc::sKy() {
    return engine::Settings::Get().GetString("textCipher.key");
}
std::string Misc::sIV() {
    return engine::Settings::Get().GetString("textCipher.iv");
}

// ---------------------------------------------------------------- dates

namespace {

// A cursor over a date text; every read either advances or fails.
struct Cursor {
    // A view, not a copy: the text must outlive the cursor.
    std::string_view s;
    std::size_t i = 0;
    bool done() const { return i == s.size(); }
    bool Lit(char c) {
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    // Between minDigits and maxDigits decimal digits.
    bool Num(int minDigits, int maxDigits, int& out) {
        int n = 0, v = 0;
        while (n < maxDigits && i < s.size() && s[i] >= '0' && s[i] <= '9') {
            v = v * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        out = v;
        return n >= minDigits;
    }
    // "AM" or "PM" (any case); true in `pm` for PM.
    bool Designator(bool& pm) {
        if (i + 2 > s.size()) return false;
        // Setting bit 0x20 turns an ASCII capital into its small letter, so "PM" and "pm" compare
        // alike.
        char a = static_cast<char>(s[i] | 0x20), m = static_cast<char>(s[i + 1] | 0x20);
        if ((a != 'a' && a != 'p') || m != 'm') return false;
        pm = a == 'p';
        i += 2;
        return true;
    }
};

// Turns parts that do not form a date into nullopt, so the layouts need no range checks of their
// own for month or day.
std::optional<DateTime> Make(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    bool ok = false;
    DateTime dt = DateTime::FromParts(y, mo, d, h, mi, s, ms, DateTimeKind::Unspecified, &ok);
    if (!ok) return std::nullopt;
    return dt;
}

// "h:mm:ss tt" with a 12-hour clock.
bool TwelveHourTime(Cursor& c, int& h, int& mi, int& s) {
    bool pm = false;
    if (!c.Num(1, 2, h) || !c.Lit(':') || !c.Num(2, 2, mi) || !c.Lit(':') || !c.Num(2, 2, s) || !c.Lit(' ') ||
        !c.Designator(pm))
        return false;
    if (h < 1 || h > 12) return false;
    // The remainder maps 12 to 0 before the afternoon is added: 12 AM becomes 0, 12 PM becomes 12
    // and 3 PM becomes 15.
    h = h % 12 + (pm ? 12 : 0);
    return true;
}

// Demands full two-digit fields and a 24-hour clock, so "03/04/2024 10:00:00" is 4 March.
std::optional<DateTime> ExactMonthFirst(std::string_view v) {  // MM/dd/yyyy HH:mm:ss
    Cursor c{v};
    int mo, d, y, h, mi, s;
    if (c.Num(2, 2, mo) && c.Lit('/') && c.Num(2, 2, d) && c.Lit('/') && c.Num(4, 4, y) && c.Lit(' ') &&
        c.Num(2, 2, h) && c.Lit(':') && c.Num(2, 2, mi) && c.Lit(':') && c.Num(2, 2, s) && c.done())
        return Make(y, mo, d, h, mi, s);
    return std::nullopt;
}

// Day before month, and the AM or PM is required: "3/4/2024 10:00:00 AM" is 3 April.
std::optional<DateTime> ExactDayFirst(std::string_view v) {  // d/M/yyyy h:mm:ss tt
    Cursor c{v};
    int d, mo, y, h, mi, s;
    if (c.Num(1, 2, d) && c.Lit('/') && c.Num(1, 2, mo) && c.Lit('/') && c.Num(4, 4, y) && c.Lit(' ') &&
        TwelveHourTime(c, h, mi, s) && c.done())
        return Make(y, mo, d, h, mi, s);
    return std::nullopt;
}

// In ParseDateTime this layout sees only what the day-first one refused: a date without a time, or
// one like "3/14/2024 1:00:00 PM", where 14 cannot be a month.
std::optional<DateTime> GeneralMonthFirst(std::string_view v) {  // M/d/yyyy[ h:mm:ss tt]
    Cursor c{v};
    int mo, d, y, h = 0, mi = 0, s = 0;
    if (!c.Num(1, 2, mo) || !c.Lit('/') || !c.Num(1, 2, d) || !c.Lit('/') || !c.Num(4, 4, y))
        return std::nullopt;
    if (!c.done() && !(c.Lit(' ') && TwelveHourTime(c, h, mi, s))) return std::nullopt;
    if (!c.done()) return std::nullopt;
    return Make(y, mo, d, h, mi, s);
}

// yyyy-MM-dd[(T| )HH:mm[:ss[.fffffff]]][Z|(+|-)HH:mm]; a zone turns the result into local time.
std::optional<DateTime> Iso8601(std::string_view v) {
    Cursor c{v};
    // The time fields start at zero, so a date alone means midnight.
    int y, mo, d, h = 0, mi = 0, s = 0;
    std::int64_t fracTicks = 0;
    if (!c.Num(4, 4, y) || !c.Lit('-') || !c.Num(2, 2, mo) || !c.Lit('-') || !c.Num(2, 2, d))
        return std::nullopt;
    bool zoned = false;
    std::int64_t offsetMinutes = 0;
    if (!c.done()) {
        if (!c.Lit('T') && !c.Lit(' ')) return std::nullopt;
        if (!c.Num(2, 2, h) || !c.Lit(':') || !c.Num(2, 2, mi)) return std::nullopt;
        if (c.Lit(':')) {
            if (!c.Num(2, 2, s)) return std::nullopt;
            if (c.Lit('.')) {
                int digits = 0;
                std::int64_t scale = TimeSpan::TicksPerSecond;
                while (!c.done() && c.s[c.i] >= '0' && c.s[c.i] <= '9') {
                    // Each digit is worth a tenth of the one before, so ".25" adds two tenths and
                    // five hundredths of a second in ticks. Once the scale has reached zero,
                    // further digits are accepted but add nothing.
                    scale /= 10;
                    fracTicks += (c.s[c.i] - '0') * scale;
                    ++c.i;
                    ++digits;
                }
                if (digits == 0) return std::nullopt;
            }
        }
        // A zone is looked for only after a time; a date followed directly by "Z" is refused.
        if (c.Lit('Z')) {
            zoned = true;
        } else if (!c.done() && (c.s[c.i] == '+' || c.s[c.i] == '-')) {
            bool neg = c.s[c.i] == '-';
            ++c.i;
            int oh, om;
            if (!c.Num(2, 2, oh) || !c.Lit(':') || !c.Num(2, 2, om) || oh > 14 || om > 59)
                return std::nullopt;
            zoned = true;
            offsetMinutes = (neg ? -1 : 1) * (oh * 60 + om);
        }
    }
    if (!c.done()) return std::nullopt;
    auto dt = Make(y, mo, d, h, mi, s);
    if (!dt) return std::nullopt;
    dt->ticks += fracTicks;
    if (zoned) {
        // The offset is subtracted to reach UTC: 10:00 at +02:00 has 120 offset minutes and
        // becomes 08:00 UTC, which is then converted to local time. Without a zone the parts are
        // returned as they stand.
        DateTime utc(dt->ticks - offsetMinutes * TimeSpan::TicksPerMinute, DateTimeKind::Utc);
        return utc.ToLocalTime();
    }
    return dt;
}

// Accepts a whole number with blanks around it and nothing else: "12a", an empty text and a value
// outside 64 bits all give nullopt.
std::optional<std::int64_t> ParseInt64(std::string_view s) {
    std::string t = invariant::Trim(s);
    std::string_view v = t;
    // std::from_chars does not accept a leading plus, so it is removed here. The check after it
    // refuses "+-5", which would otherwise be read as -5.
    if (!v.empty() && v[0] == '+') {
        v.remove_prefix(1);
        if (!v.empty() && v[0] == '-') return std::nullopt;
    }
    std::int64_t out = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size() || v.empty()) return std::nullopt;
    return out;
}

std::string CountdownSeconds(TimeSpan d, const Misc::CountdownWords& w) {
    if (d.Milliseconds() < 0) return Misc::DoubleDigit(d.Seconds()) + w.second;
    if (d.Seconds() < 0) return "";
    // Counts the started second as a full one, so with 4.3 seconds left the text shows 05.
    return Misc::DoubleDigit(d.Seconds() + 1) + w.second;
}

}  // namespace

// The order decides how ambiguous texts are read: slashed dates with a 24-hour clock are month
// first, those with AM or PM are day first if that gives a valid date, and month first is the last
// resort. Moving a line changes the meaning of dates such as "3/4/2024 10:00:00 AM".
std::optional<DateTime> Misc::ParseDateTime(std::string_view _value) {
    if (auto d = ExactMonthFirst(_value)) return d;
    if (auto d = ExactDayFirst(_value)) return d;
    std::string trimmed = invariant::Trim(_value);
    if (auto d = Iso8601(trimmed)) return d;
    if (auto d = GeneralMonthFirst(trimmed)) return d;
    engine::Log::Warningf("Not a date: '{}'", _value);
    return std::nullopt;
}

// Minutes from now until the time stamp plus the threshold, negative once that point has passed.
// The -1 for empty or unusable input therefore looks like a moment already gone, and callers
// cannot tell the two apart.
float Misc::GetTimeDifference(std::string_view _time, int _threshold) {
    if (_time.empty()) return -1.0f;
    auto ms = ParseInt64(_time);
    // The span of dates the calendar can hold, in Unix milliseconds.
    constexpr std::int64_t kMinMs = -62135596800000, kMaxMs = 253402300799999;
    // Checked before the conversion, so FromUnixMs receives only values that fit the calendar.
    if (!ms || *ms < kMinMs || *ms > kMaxMs) {
        engine::Log::Warningf("Not a time stamp: '{}'; counted as never", _time);
        return -1.0f;
    }
    DateTime point = DateTime::FromUnixMs(*ms) + TimeSpan::FromParts(0, 0, _threshold, 0);
    return static_cast<float>((point - DateTime::UtcNow()).TotalMinutes());
}

// Less than one millisecond left counts as over, and so does any negative span.
bool Misc::IsTimeOver(TimeSpan _difference) {
    return _difference.TotalMilliseconds() < 1.0;
}

// Expects local time, because the epoch is converted to local time before the subtraction. A UTC
// value would come out shifted by the zone's offset.
double Misc::DateTimeToUnixTime(DateTime _dateTime) {
    DateTime epochLocal = DateTime(DateTime::UnixEpochTicks, DateTimeKind::Utc).ToLocalTime();
    return (_dateTime - epochLocal).TotalSeconds();
}

DateTime Misc::UnixTimeToDateTime(double unixTimeStamp) {
    DateTime epoch(DateTime::UnixEpochTicks, DateTimeKind::Utc);
    // Whole milliseconds, as the platform's date arithmetic keeps them.
    double ms = std::round(unixTimeStamp * 1000.0);
    constexpr double kLimit = 2.5e14;
    // Written as a negated range test so that NaN, for which both comparisons are false, also
    // takes the fallback. Casting NaN or a huge double to an integer would be undefined.
    if (!(ms > -kLimit && ms < kLimit)) {
        engine::Log::Warningf("Unix time {} is outside the calendar; using the epoch", unixTimeStamp);
        ms = 0.0;
    }
    return (epoch + TimeSpan(static_cast<std::int64_t>(ms) * TimeSpan::TicksPerMillisecond)).ToLocalTime();
}

// With an empty time2 the span runs from now to time1, otherwise from time1 to time2. The text
// shows the largest non-zero unit and the one below it: 1 day, 5 hours and 20 minutes become
// "01d05h". Negative parts are clamped to zero, so a span already over gives an empty text, as
// does an unreadable date.
std::string Misc::ConvertTimeDiff(std::string_view time1, std::string_view time2) {
    auto t1 = ParseDateTime(time1);
    if (!t1) return "";
    TimeSpan span;
    if (time2.empty()) {
        span = *t1 - DateTime::Now();
    } else {
        auto t2 = ParseDateTime(time2);
        if (!t2) return "";
        span = *t2 - *t1;
    }
    auto nz = [](int v) { return v < 0 ? 0 : v; };
    int d = nz(span.Days()), h = nz(span.Hours()), m = nz(span.Minutes()), s = nz(span.Seconds());
    if (d > 0) return DoubleDigit(d) + "d" + DoubleDigit(h) + "h";
    if (h > 0) return DoubleDigit(h) + "h" + DoubleDigit(m) + "m";
    if (m > 0) return DoubleDigit(m) + "m" + DoubleDigit(s) + "s";
    if (span.TotalSeconds() >= 1.0) return DoubleDigit(s) + "s";
    return "";
}

// Shows the two largest units, beginning at the first that is above zero, and leaves the last
// minute to CountdownSeconds.
std::string Misc::CountdownText(TimeSpan d, const CountdownWords& w) {
    if (d.Days() > 0) return DoubleDigit(d.Days()) + w.day + " " + DoubleDigit(d.Hours()) + w.hour;
    if (d.Hours() > 0) return DoubleDigit(d.Hours()) + w.hour + " " + DoubleDigit(d.Minutes()) + w.minute;
    if (d.Minutes() > 0)
        return DoubleDigit(d.Minutes()) + w.minute + " " + DoubleDigit(d.Seconds() + 1) + w.second;
    return CountdownSeconds(d, w);
}

// Each flag admits one unit, and a unit at zero is left out even when its flag is set. With all
// flags on, 1 hour and 5 seconds give the hours and then 06 seconds, with no minutes between. The
// larger units each end in a space, which remains at the end if no seconds follow.
std::string Misc::CountdownText(TimeSpan d, bool _days, bool _hours, bool _minutes, bool _seconds,
                                const CountdownWords& w) {
    std::string out;
    if (_days && d.Days() > 0) out += DoubleDigit(d.Days()) + w.day + " ";
    if (_hours && d.Hours() > 0) out += DoubleDigit(d.Hours()) + w.hour + " ";
    if (_minutes && d.Minutes() > 0) out += DoubleDigit(d.Minutes()) + w.minute + " ";
    if (_seconds) out += CountdownSeconds(d, w);
    return out;
}

std::string Misc::DoubleDigit(int _amt) {
    return _amt <= 9 ? "0" + std::to_string(_amt) : std::to_string(_amt);
}

// Drops one leading zero, so "07" gives 7. Unreadable or oversized input gives 0 as well, told
// apart from a real zero only by the warning.
int Misc::DoubleDigitToInt(std::string_view _doubleDigit) {
    std::string_view digits = _doubleDigit;
    if (!digits.empty() && digits[0] == '0') {
        digits.remove_prefix(1);
        if (digits.empty()) return 0;  // "0" itself
    }
    auto v = ParseInt64(digits);
    if (!v || *v < INT_MIN || *v > INT_MAX) {
        engine::Log::Warningf("Not a two-digit number: '{}'", _doubleDigit);
        return 0;
    }
    return static_cast<int>(*v);
}

// ---------------------------------------------------------------- numbers and text

std::string Misc::FormatValue(std::string_view _value, bool _isDecimalRequired) {
    // Only digits before the point decide the size. Texts with fewer than four of them are
    // returned unchanged, fraction included.
    std::size_t dot = _value.find('.');
    std::size_t len = dot == std::string_view::npos ? _value.size() : dot;
    if (len < 4) return std::string(_value);
    // The lead is the one to three digits before the first full group. For "1234567" the length is
    // 7, so the lead is 1 digit and the index is 6 / 3 - 1 = 1, giving "1M", or "1.23M" with
    // decimals. Digits are cut, not rounded: "1999" becomes "1K".
    std::size_t lead = len % 3 == 0 ? 3 : len % 3;
    std::size_t index = (len - 1) / 3 - 1;
    // Past the last suffix there is no short form: the text stays as it is.
    if (index >= IntegerRep.size()) return std::string(_value);
    std::string out(_value.substr(0, lead));
    if (_isDecimalRequired) out += "." + std::string(_value.substr(lead, 2));
    return out + IntegerRep[index];
}

std::string Misc::IntegerToRoman(int _value) {
    // Ordered from large to small with the subtractive pairs in their places, so taking the
    // largest fitting value each time is enough: 1994 gives M, CM, XC, IV. The two arrays must
    // stay in step.
    static const int kValues[] = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
    static const char* kSymbols[] = {"M", "CM", "D", "CD", "C", "XC", "L", "XL", "X", "IX", "V", "IV", "I"};
    std::string out;
    for (int i = 0; i < 13 && _value > 0; ++i)
        while (_value >= kValues[i]) {
            out += kSymbols[i];
            _value -= kValues[i];
        }
    return out;
}

std::string Misc::OrdinalNumber(int _amt, bool _capitalLetter) {
    int last = _amt % 10, tens = (_amt / 10) % 10;
    std::string suffix = "th";
    // Numbers whose tens digit is 1 keep "th": 11th and 112th, but 21st and 102nd.
    if (tens != 1) {
        if (last == 1) suffix = "st";
        if (last == 2) suffix = "nd";
        if (last == 3) suffix = "rd";
    }
    if (_capitalLetter) suffix = invariant::ToUpper(suffix);
    return std::to_string(_amt) + suffix;
}

std::string Misc::PluralChecker(float amount, std::string_view textToCheck, bool capitalLetter) {
    std::string out(textToCheck);
    // Only amounts above 1 take the ending; 0 and fractions up to 1 leave the word as it is.
    if (amount > 1.0f) out += capitalLetter ? "S" : "s";
    return out;
}

std::string Misc::PluralCheckerAmt(float amount, std::string_view textToCheck, bool capitalLetter) {
    return invariant::FloatToString(amount, 7) + " " + PluralChecker(amount, textToCheck, capitalLetter);
}

// Splits at spaces and skips empty words, so runs of spaces shrink to one: "hELLO   wORLD" becomes
// "Hello World". The work is done on UTF-16 units, so letters outside ASCII are not cut into
// bytes.
std::string Misc::UppercaseFirst(std::string_view s) {
    std::string out;
    std::size_t i = 0;
    while (i <= s.size()) {
        std::size_t next = s.find(' ', i);
        if (next == std::string_view::npos) next = s.size();
        std::u16string word = invariant::ToUtf16(invariant::Trim(s.substr(i, next - i)));
        if (!word.empty()) {
            word[0] = invariant::ToUpper(word[0]);
            for (std::size_t k = 1; k < word.size(); ++k) word[k] = invariant::ToLower(word[k]);
            if (!out.empty()) out += ' ';
            out += invariant::FromUtf16(word);
        }
        i = next + 1;
    }
    return out;
}

std::string Misc::LowercaseFirst(std::string_view s, bool ignoreTheRest) {
    std::u16string w = invariant::ToUtf16(s);
    // The first unit is lowered in any case; the others only when ignoreTheRest is false.
    for (std::size_t k = 0; k < w.size(); ++k)
        if (k == 0 || !ignoreTheRest) w[k] = invariant::ToLower(w[k]);
    return invariant::FromUtf16(w);
}

// Exactly these two spellings count; "TRUE", "1" and anything else are false.
bool Misc::ParseBoolean(std::string_view booleanString) {
    return booleanString == "True" || booleanString == "true";
}

std::string Misc::FormatString(float amount, std::string_view format) {
    return invariant::FormatNumber(static_cast<double>(amount), format, true);
}

// True only for whole numbers in the int range, so "12.5" and "2147483648" both fail.
bool Misc::IsNumber(std::string_view _value) {
    auto v = ParseInt64(_value);
    return v && *v >= INT_MIN && *v <= INT_MAX;
}

// Not a plain exponentiation: above a power of 1 the multiplier is squared repeatedly. With
// multiplier 2 and power 3 it goes 4, 16, 256 and then scales the value. The cap of 64 rounds
// bounds the loop for very large powers.
float Misc::Pow(float _value, float _multiplier, float _pow) {
    if (_pow == 0.0f) return _value;
    if (_pow == 1.0f || _pow < 0.0f) return _value * _multiplier;
    // Squares the multiplier once per whole number below the power.
    for (int i = 0; static_cast<float>(i) < _pow && i < 64; ++i) _multiplier *= _multiplier;
    return _value * _multiplier;
}

// Multiplies whole times only, so a fractional power acts like the next whole one: p = 2.5 gives f
// cubed. Powers of zero or below give 1.
double Misc::Pow(double f, double p) {
    if (p <= 0.0) return 1.0;
    double result = f;
    for (double i = 1.0; i < p && i < 1e6; i += 1.0) result *= f;
    return result;
}

// Walks the exponent's bits from the top, squaring at each step and multiplying where a bit is
// set. For y = 5, binary 101, the result goes x, x squared, then x to the fourth times x. With y =
// 0 it stays 1.
double Misc::Pow(double x, std::uint32_t y) {
    double result = 1.0;
    for (int bit = 31; bit >= 0; --bit) {
        result *= result;
        if ((y >> bit) & 1u) result *= x;
    }
    return result;
}

// ---------------------------------------------------------------- random

bool Misc::GetChanceByPercentage(int _perc) {
    if (_perc >= 100) return true;
    // The draw is from 1 to 100, so 25 succeeds on 25 of 100 values and 0 or less on none.
    return engine::Random::Range(1, 101) <= _perc;
}

// Takes a fraction here, not a percentage: 0.25f is a quarter. The argument's type picks the
// overload, so 1 means one in a hundred while 1.0f is certain.
bool Misc::GetChanceByPercentage(float _perc) {
    if (_perc >= 1.0f) return true;
    return engine::Random::Range(0.0f, 1.0f) <= _perc;
}

bool Misc::CalculateProbability(int perc) {
    // The draw starts at 0, hence the strict comparison: 25 succeeds on 0 to 24, the same odds as
    // the whole-number percentage roll.
    return engine::Random::Range(0, 100) < perc;
}

// The maximum comes first in the parameters and is itself a possible result, unlike the upper
// bound of the engine's call.
int Misc::GetRandomNumberInt(int max, int min) {
    // The top of the range cannot be passed as max + 1; it is then left out.
    return engine::Random::Range(min, max == INT_MAX ? max : max + 1);
}

float Misc::GetRandomNumberFloat(float max, float min) {
    return engine::Random::Range(min, max);
}

// ---------------------------------------------------------------- colours

std::string Misc::ColorToHex(Color32 c) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t v : {c.r, c.g, c.b}) {
        // The high four bits come first: 200 is 12 and 8, written "C8". Alpha is not written.
        out += kHex[v >> 4];
        out += kHex[v & 15];
    }
    return out;
}

namespace {
int HexNibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Leaves the output unchanged on failure, whether the text is too short or a character is no hex
// digit.
bool HexByte(std::string_view s, std::size_t at, std::uint8_t& out) {
    if (at + 2 > s.size()) return false;
    int hi = HexNibble(s[at]), lo = HexNibble(s[at + 1]);
    if (hi < 0 || lo < 0) return false;
    out = static_cast<std::uint8_t>(hi * 16 + lo);
    return true;
}
}  // namespace

// Takes six or eight hex digits without a leading "#"; with six, alpha stays 255. Any bad digit
// gives white for the whole colour, not a partly filled one.
engine::Color Misc::HexToColor(std::string_view hex) {
    Color32 c(0, 0, 0, 255);
    bool ok = (hex.size() == 6 || hex.size() == 8) && HexByte(hex, 0, c.r) && HexByte(hex, 2, c.g) &&
              HexByte(hex, 4, c.b) && (hex.size() != 8 || HexByte(hex, 6, c.a));
    if (!ok) {
        engine::Log::Warningf("Not a colour code: '{}'", hex);
        return engine::Color::white();
    }
    return c.ToColor();
}

// ---------------------------------------------------------------- scene objects

engine::GameObject* Misc::CreateRTAndSetParent(std::string _name, engine::Transform* _parent) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(std::move(_name));
    if (_parent) go->transform()->SetParent(_parent, false);
    // Scale and position are set after the parenting, so they hold relative to the new parent.
    go->transform()->setLocalScale(VEC_ONE);
    go->transform()->setLocalPosition(VEC_ZERO);
    return go;
}

void Misc::SetLayerRecursivelyMisc(engine::GameObject* obj, int layer) {
    if (!obj) return;
    obj->VisitTree(true, [layer](const engine::GameObject& g) {
        // The visitor passes const references, so the cast is needed to change the layer.
        const_cast<engine::GameObject&>(g).setLayer(layer);
        return true;
    });
}

// Edits the world position, not the local one, and keeps the other two axes. The transform must
// not be null; the same holds for the Y and Z variants.
void Misc::SetTransformX(engine::Transform* t, float x) {
    engine::Vector3 p = t->position();
    t->setPosition({x, p.y, p.z});
}
void Misc::SetTransformY(engine::Transform* t, float y) {
    engine::Vector3 p = t->position();
    t->setPosition({p.x, y, p.z});
}
void Misc::SetTransformZ(engine::Transform* t, float z) {
    engine::Vector3 p = t->position();
    t->setPosition({p.x, p.y, z});
}

// The arguments are insets from the edges. The upper corner's offset grows to the right and
// upwards, so right and top are negated: an inset of 10 is stored as -10.
void Misc::SetRect(engine::RectTransform* rt, float left, float top, float right, float bottom) {
    rt->setOffsetMin({left, bottom});
    rt->setOffsetMax({-right, -top});
}
void Misc::SetRectTop(engine::RectTransform* rt, float top) {
    rt->setOffsetMax({rt->offsetMax().x, -top});
}
void Misc::SetRectBottom(engine::RectTransform* rt, float bottom) {
    rt->setOffsetMin({rt->offsetMin().x, bottom});
}

// ---------------------------------------------------------------- codes and the text cipher

std::string Misc::Md5Sum(std::string_view _strToEncrypt) {
    return engine::crypto::Md5Hex(_strToEncrypt);
}

std::string Misc::GetValidResetCodeCustom(DateTime _dateTime) {
    // Cuts the time down to the full hour, so each moment within the same hour gives the same
    // code: 14:05 and 14:59 agree, 15:00 does not.
    std::int64_t hourTicks = _dateTime.ticks - _dateTime.ticks % TimeSpan::TicksPerHour;
    return Md5Sum(std::to_string(hourTicks)).substr(0, 8);
}

std::string Misc::GetValidResetCode() {
    DateTime now = DateTime::Now();
    // The kind must be Local here, since it tells ToUniversalTime which way to convert. The code
    // is then built from the UTC time.
    DateTime hour(now.ticks - now.ticks % TimeSpan::TicksPerHour, DateTimeKind::Local);
    return GetValidResetCodeCustom(hour.ToUniversalTime());
}

namespace {
// The text's code units as ASCII bytes ("?" for anything outside ASCII).
std::string AsciiBytes(std::string_view text) {
    std::string out;
    for (char16_t c : invariant::ToUtf16(text)) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}
}  // namespace

// Works on ASCII only: other characters become "?" before enciphering and cannot be recovered. The
// block size is 32 bytes, and block size, padding, key and IV must match those in DecryptRJ256. A
// failure is logged and gives an empty text.
std::string Misc::EncryptRJ256(std::string_view prm_text_to_encrypt) {
    std::string key = sKy(), iv = sIV(), plain = AsciiBytes(prm_text_to_encrypt);
    std::string error;
    auto out = engine::crypto::RijndaelCbcEncrypt(
        engine::crypto::AsBytes(AsciiBytes(key)), engine::crypto::AsBytes(AsciiBytes(iv)),
        engine::crypto::AsBytes(plain), 32, engine::crypto::BlockPadding::Zeros, &error);
    if (!out) {
        engine::Log::Errorf("Text cipher unavailable: {}", error.empty() ? "bad key or IV size" : error);
        return "";
    }
    return engine::crypto::Base64Encode(*out);
}

std::string Misc::DecryptRJ256(std::string_view prm_text_to_decrypt) {
    // The Base64 layer is undone first, and malformed input ends here, before the cipher runs.
    auto cipher = engine::crypto::Base64Decode(prm_text_to_decrypt);
    if (!cipher) {
        engine::Log::Warning("Text cipher: the input is not Base64");
        return "";
    }
    std::string error;
    auto out = engine::crypto::RijndaelCbcDecrypt(engine::crypto::AsBytes(AsciiBytes(sKy())),
                                                  engine::crypto::AsBytes(AsciiBytes(sIV())), *cipher, 32,
                                                  engine::crypto::BlockPadding::Zeros, &error);
    if (!out) {
        engine::Log::Warningf("Text cipher: cannot decipher ({})", error.empty() ? "bad size" : error);
        return "";
    }
    std::string text;
    // Bytes outside ASCII become "?", so a wrong key can give unreadable text instead of an error.
    for (std::uint8_t b : *out) text.push_back(b < 0x80 ? static_cast<char>(b) : '?');
    return text;
}
