/*
 * Small free functions for rounding, random checks, splitting and joining texts, letter case, text
 * encoding and flags kept in preferences. The float-to-int functions end in Saturate, and the
 * splitting functions end in SplitAny, whose dropping of empty pieces shapes the results of the
 * functions built on them. Work on single characters goes through UTF-16 and back, so counts there
 * are in UTF-16 units, not bytes.
 */
#include "game/frame/helpers/Helper.h"

#include <cmath>

#include "engine/prefs/Prefs.h"
#include "game/frame/DateTime.h"

namespace Helper {

namespace {

// Casting a float outside the int range is undefined, so such values are pinned to the limits
// first. The bounds are written as 2^31 because a float holds that exactly, unlike INT32_MAX. The
// cast drops any fraction, so callers round beforehand.
int Saturate(float x, const char* who) {
    if (std::isnan(x)) {
        engine::Log::Warningf("Helper.{}: not a number; using 0", who);
        return 0;
    }
    if (x >= 2147483648.0f) return INT32_MAX;
    if (x <= -2147483648.0f) return INT32_MIN;
    return static_cast<int>(x);
}

bool IsWhiteSpace(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Splits at the first matching separator at each position (in the order given), dropping
// empty pieces; with no non-empty separator it splits at white space.
std::vector<std::string> SplitAny(std::string_view value, std::vector<std::string_view> seps) {
    // An empty separator would match at every position with length 0 and hide the separators
    // listed after it.
    std::erase_if(seps, [](std::string_view s) { return s.empty(); });
    std::vector<std::string> out;
    auto flush = [&](std::size_t from, std::size_t to) {
        if (to > from) out.emplace_back(value.substr(from, to - from));
    };
    if (seps.empty()) {
        // White space beyond ASCII takes several bytes in UTF-8, so the test needs decoded units.
        std::u16string w = invariant::ToUtf16(value);
        std::u16string piece;
        for (char16_t c : w) {
            if (IsWhiteSpace(c)) {
                if (!piece.empty()) out.push_back(invariant::FromUtf16(piece));
                piece.clear();
            } else {
                piece.push_back(c);
            }
        }
        if (!piece.empty()) out.push_back(invariant::FromUtf16(piece));
        return out;
    }
    std::size_t start = 0, i = 0;
    while (i < value.size()) {
        std::size_t matched = 0;
        for (std::string_view s : seps)
            if (value.substr(i, s.size()) == s) {
                matched = s.size();
                break;
            }
        if (matched) {
            // Two separators in a row make an empty range that flush skips: "a__b_" split by "_"
            // gives "a" and "b".
            flush(start, i);
            i += matched;
            start = i;
        } else {
            ++i;
        }
    }
    flush(start, value.size());
    return out;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view link) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i) out += link;
        out += pieces[i];
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------- numbers

int Int(float value) {
    // Values strictly between 0 and 1 are lifted to 1, so a small positive amount does not round
    // away. Others go to the nearest whole number, with halves to the even one in the default
    // rounding mode: 2.5 gives 2 and 3.5 gives 4.
    if (value > 0.0f && value < 1.0f) return 1;
    return Saturate(std::nearbyint(value), "Int");
}

// Unlike Int, this has no lift to 1: a product of 0.2 gives 0.
int IntMulti(float value, float multi) {
    return Saturate(std::nearbyint(value * multi), "IntMulti");
}

float round(float value) {
    return std::nearbyint(value);
}

int Floor(float value) {
    return Saturate(std::floor(value), "Floor");
}

// Addition alone is held at 0 or above; a plus type other than the two named replaces the value
// with plusAmt.
float PlusValue(float value, PlusType plus, float plusAmt) {
    switch (plus) {
        case PlusType::Addition: {
            float sum = value + plusAmt;
            return sum < 0.0f ? 0.0f : sum;
        }
        case PlusType::Multiply:
            return value * plusAmt;
        default:
            return plusAmt;
    }
}

// Succeeds when each of interval draws is at or below value, so 0.5 with interval 2 succeeds about
// one time in four. The loop runs on after a failure, so the number of draws depends on interval
// alone. An interval of 0 or less gives true.
bool RandMachine(float value, int interval) {
    bool all = true;
    for (int i = 0; i < interval; ++i)
        if (engine::Random::Range(0.0f, 1.0f) > value) all = false;
    return all;
}

// ---------------------------------------------------------------- texts

bool SafeEquals(std::string_view value, std::string_view compare) {
    // An empty value equals nothing, not even another empty text.
    if (value.empty() || value.size() != compare.size()) return false;
    return value == compare;
}

std::vector<std::string> SplitBy(std::string_view value, std::string_view one) {
    return SplitAny(value, {one});
}
std::vector<std::string> SplitBy(std::string_view value, std::string_view one, std::string_view two) {
    return SplitAny(value, {one, two});
}
std::vector<std::string> SplitBy(std::string_view value, std::string_view one, std::string_view two,
                                 std::string_view three) {
    return SplitAny(value, {one, two, three});
}
// Splits at the space character alone; tabs and line breaks stay inside the pieces.
std::vector<std::string> SplitBySpace(std::string_view value) {
    return SplitBy(value, " ");
}
std::vector<std::string> SplitWithPredefinedSeperators(std::string_view value) {
    return SplitBy(value, "_");
}

std::optional<std::string> SplitAndStitch(std::string_view value, std::string_view separator,
                                          std::string_view linkage) {
    auto pieces = SplitBy(value, separator);
    // Empty text, or text made of separators alone, leaves no pieces and gives none rather than
    // "".
    if (pieces.empty()) return std::nullopt;
    return Join(pieces, linkage);
}

std::optional<std::string> SplitAndStitch(std::string_view value, const std::vector<std::string>& separators,
                                          std::string_view linkage) {
    std::vector<std::string_view> seps(separators.begin(), separators.end());
    auto pieces = SplitAny(value, seps);
    if (pieces.empty()) return std::nullopt;
    return Join(pieces, linkage);
}

// "iron_sword" becomes "iron sword" with withSpace, otherwise "ironsword".
std::optional<std::string> SplitAndStitchString(std::string_view value, bool withSpace) {
    return SplitAndStitch(value, "_", withSpace ? " " : "");
}

std::string SplitAndStitchString(std::string_view value, const std::vector<int>& ignoreIndexes,
                                 bool withSpace) {
    auto pieces = SplitBy(value, "_");
    // Each index counts in the list as earlier removals left it: "a_b_c" with 0 then 1 drops "a",
    // then "c", leaving "b". An index out of range is logged and skipped.
    for (int index : ignoreIndexes) {
        if (index < 0 || index >= static_cast<int>(pieces.size())) {
            engine::Log::Errorf("Helper.SplitAndStitchString: no piece {} in '{}'", index, value);
            continue;
        }
        pieces.erase(pieces.begin() + index);
    }
    return Join(pieces, withSpace ? " " : "");
}

std::string ToIDFormat(std::string_view value) {
    std::string out(value);
    std::replace(out.begin(), out.end(), ' ', '_');
    return invariant::ToLower(out);
}

// The sign of charCount picks the end to work from: for "sword", 1 gives "Sword", -2 gives "swoRD"
// and 0 gives "SWORD".
std::string ToUpper(std::string_view value, int charCount) {
    std::u16string w = invariant::ToUtf16(value);
    const int len = static_cast<int>(w.size());
    if (charCount > len || -charCount > len) {
        // The count may not pass the text's length; it then covers the whole text.
        charCount = charCount > 0 ? len : -len;
    }
    if (charCount == 0) charCount = len;
    if (charCount > 0) {
        for (int i = 0; i < charCount; ++i)
            w[static_cast<std::size_t>(i)] = invariant::ToUpper(w[static_cast<std::size_t>(i)]);
    } else {
        for (int i = len + charCount; i < len; ++i)
            w[static_cast<std::size_t>(i)] = invariant::ToUpper(w[static_cast<std::size_t>(i)]);
    }
    return invariant::FromUtf16(w);
}

std::string ToUpperAll(std::string_view value, std::string_view seperator, int charCount) {
    auto pieces = SplitBy(value, seperator);
    // Counts below 1 are raised to 1, because ToUpper would take 0 as the whole piece and a
    // negative count from its end.
    for (auto& p : pieces) p = ToUpper(p, std::max(charCount, 1));
    return Join(pieces, seperator);
}

std::string FilterCloneInName(std::string_view name) {
    constexpr std::string_view kClone = "(clone)";
    // Matches the suffix in any letter case and removes it once. The strict size test leaves a
    // name that is just "(clone)" as it is.
    if (name.size() > kClone.size() && invariant::ToLower(name.substr(name.size() - kClone.size())) == kClone)
        return std::string(name.substr(0, name.size() - kClone.size()));
    return std::string(name);
}

// Changes value in place and returns the same reference, so calls can be chained.
std::string& Append(std::string& value, std::string_view append, std::string_view color) {
    value += "<color=";
    value += color;
    value += ">";
    value += append;
    value += "</color>";
    return value;
}

// Cuts digits off the text instead of rounding: 1.75 with one decimal gives "1.7". Text without a
// decimal part comes back whole.
std::string StrFormatDecimal(float value, int decimal) {
    std::string text = invariant::FloatToString(value);
    auto pieces = SplitBy(text, ".");
    if (pieces.size() < 2) return text;
    std::size_t keep = decimal < 0 ? 0 : static_cast<std::size_t>(decimal);
    return pieces[0] + "." + pieces[1].substr(0, std::min(keep, pieces[1].size()));
}

std::string YMDMS() {
    DateTime now = DateTime::Now();
    return std::to_string(now.Year()) + std::to_string(now.Month()) + std::to_string(now.Day()) +
           std::to_string(now.Hour()) + std::to_string(now.Minute()) + std::to_string(now.Second()) +
           std::to_string(now.Millisecond());
}

// Adds SHIFT_KEY to each UTF-16 unit, wrapping at 16 bits. EncodeToPlainString subtracts the same
// key, so the two must change together.
void AppendEncodeString(std::string& value, std::string_view msg) {
    std::u16string w = invariant::ToUtf16(msg);
    for (auto& c : w) c = static_cast<char16_t>(static_cast<std::uint16_t>(c + SHIFT_KEY));
    value += invariant::FromUtf16(w);
}

std::string EncodeToPlainString(std::string_view value) {
    std::u16string w = invariant::ToUtf16(value);
    for (auto& c : w) c = static_cast<char16_t>(static_cast<std::uint16_t>(c - SHIFT_KEY));
    return invariant::FromUtf16(w);
}

// Accepts exactly four units, each a digit or f in either case: "12fF" passes, "12ab" does not.
bool IsValidStyleCode(std::string_view value) {
    std::u16string w = invariant::ToUtf16(value);
    if (w.size() != 4) return false;
    for (char16_t c : w) {
        char16_t l = invariant::ToLower(c);
        if (!((l >= u'0' && l <= u'9') || l == u'f')) return false;
    }
    return true;
}

// ---------------------------------------------------------------- preferences

bool SetPP(bool, const std::string& ppKey, bool newValue) {
    engine::PlayerPrefs::SetInt(ppKey, newValue ? 1 : 0);
    // Returns the new value so a caller can store and assign it in one statement.
    return newValue;
}

bool GetPP(bool, const std::string& ppKey, bool init) {
    // The first read writes init to the preferences, so a later call with a different init still
    // gets the stored flag. A stored number other than 1 reads as false.
    if (!engine::PlayerPrefs::HasKey(ppKey)) engine::PlayerPrefs::SetInt(ppKey, init ? 1 : 0);
    return engine::PlayerPrefs::GetInt(ppKey) == 1;
}

}  // namespace Helper
