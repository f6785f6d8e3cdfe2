/*
 * Supplies the trimming, splitting, number and colour formatting that the dialogue code builds on.
 * Split passes its pieces through Trim, and Colored builds its tag with ColorHex, which clamps
 * through Channel. The functions keep no state, and text that does not parse is reported through
 * an empty optional.
 */
#include "game/dialogue/DialogueText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace dialogue_text {
namespace {
// Plain comparisons, independent of locale, so bytes of multi-byte characters are neither blanks
// nor letters here and pass through unchanged.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
int Channel(float v) {
    if (!(v >= 0.0f)) return 0;  // NaN too
    if (v >= 1.0f) return 255;
    return static_cast<int>(std::lround(static_cast<double>(v) * 255.0));
}
}  // namespace

// Returns a view into the caller's text, which must outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Lower(c);
    return out;
}

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Upper(c);
    return out;
}

std::vector<std::string> Split(std::string_view text, const std::vector<std::string_view>& separators,
                               bool trim) {
    std::vector<std::string> pieces;
    auto push = [&](std::string_view piece) {
        if (trim) piece = Trim(piece);
        if (!piece.empty()) pieces.emplace_back(piece);
    };
    std::size_t start = 0, i = 0;
    // At each position the longest matching separator wins, so with "<" and "<=" the text "a<=5"
    // gives "a" and "5", not "=5".
    while (i < text.size()) {
        std::size_t matched = 0;
        for (std::string_view sep : separators)
            if (!sep.empty() && sep.size() > matched && text.substr(i, sep.size()) == sep)
                matched = sep.size();
        if (matched == 0) {
            ++i;
            continue;
        }
        push(text.substr(start, i - start));
        i += matched;
        start = i;
    }
    // The tail has no separator after it; text without any separator comes back as this one piece.
    push(text.substr(start));
    return pieces;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    std::string_view digits = Trim(text);
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);  // from_chars takes "-" but not "+"
        // Otherwise "+-5" would lose its plus and read as -5.
        if (!digits.empty() && digits.front() == '-') return std::nullopt;
    }
    if (digits.empty()) return std::nullopt;
    std::int32_t value = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Rejects overflow and leftovers alike: "12a" parses 12 but stops before the end.
    if (ec != std::errc() || p != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::string ColorHex(const engine::Color& color, bool withAlpha) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    auto put = [&](float v) {
        // Two digits per channel: 128 is 8 in the high half and 0 in the low, giving "80".
        const int c = Channel(v);
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    };
    put(color.r);
    put(color.g);
    put(color.b);
    if (withAlpha) put(color.a);
    return out;
}

std::string Colored(std::string_view text, const engine::Color& color) {
    return "<color=#" + ColorHex(color, true) + ">" + std::string(text) + "</color>";
}

std::string TitleCase(std::string_view text) {
    std::string out(text);
    bool start = true;
    for (char& c : out) {
        if (IsBlank(c)) {
            start = true;
            continue;
        }
        // Any non-blank character uses up the word start, so "(old man" becomes "(old Man".
        c = start ? Upper(c) : Lower(c);
        start = false;
    }
    return out;
}

}  // namespace dialogue_text
