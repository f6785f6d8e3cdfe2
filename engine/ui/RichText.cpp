/*
 * Turns text with inline tags into runs of one colour each. ParseRichText scans for bracketed tags
 * and keeps a stack of colours, with ParseHtmlColor reading the colour values; StripRichText runs
 * the same scan and joins only the text, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <string>

namespace engine {
namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Recognises tags that are removed without effect. It expects lower case and no brackets;
// "size=20" is dropped, but "size=" and "size=1.5" are not and so stay visible as text.
bool IsDroppedTag(std::string_view tag) {
    if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size") return true;
    if (tag.rfind("size=", 0) == 0 && tag.size() > 5) {
        for (char c : tag.substr(5))
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        return true;
    }
    return false;
}
}  // namespace

// Accepts hex colours of 3, 4, 6 or 8 digits after '#', or a listed name, either one optionally in
// matching quotes. On failure out keeps its old value.
bool ParseHtmlColor(std::string_view s, Color& out) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    if (!s.empty() && s[0] == '#') {
        std::string_view h = s.substr(1);
        // All digits are checked first, since the lambdas below would otherwise compute with Hex's
        // -1.
        for (char c : h)
            if (Hex(c) < 0) return false;
        auto byteAt = [&](std::size_t i) {
            return static_cast<float>(Hex(h[i]) * 16 + Hex(h[i + 1])) / 255.0f;
        };
        // Multiplying by 17 doubles the digit: 8 becomes 136, the same as "88", so "#f80" equals
        // "#ff8800".
        auto nibbleAt = [&](std::size_t i) { return static_cast<float>(Hex(h[i]) * 17) / 255.0f; };
        if (h.size() == 3 || h.size() == 4) {
            out = Color(nibbleAt(0), nibbleAt(1), nibbleAt(2), h.size() == 4 ? nibbleAt(3) : 1.0f);
            return true;
        }
        if (h.size() == 6 || h.size() == 8) {
            out = Color(byteAt(0), byteAt(2), byteAt(4), h.size() == 8 ? byteAt(6) : 1.0f);
            return true;
        }
        return false;
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named kNames[] = {
        {"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},       {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.647f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},  {"brown", {0.647f, 0.165f, 0.165f, 1}},
    };
    // The match is exact and the names are lower case. ParseRichText lowers its tags beforehand;
    // any other caller must do so itself.
    for (const Named& n : kNames)
        if (n.name == s) {
            out = n.color;
            return true;
        }
    return false;
}

std::vector<TextSpan> ParseRichText(std::string_view text, Color base, bool richText) {
    std::vector<TextSpan> spans;
    if (!richText) {
        // Plain mode returns exactly one span, even for empty text, while the tagged path can
        // return none.
        spans.push_back({std::string(text), base});
        return spans;
    }
    // The base colour sits at the bottom and is never popped, so stack.back() is always valid,
    // even after extra closing tags.
    std::vector<Color> stack{base};
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        // Neighbouring pieces of equal colour are merged, so "a<b>b</b>c" comes out as the single
        // span "abc".
        if (!spans.empty() && spans.back().color == stack.back())
            spans.back().text += piece;
        else
            spans.push_back({std::string(piece), stack.back()});
    };
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            append(text.substr(i));
            break;
        }
        append(text.substr(i, lt - i));
        std::size_t gt = text.find('>', lt + 1);
        if (gt == std::string_view::npos) {
            // A '<' with no '>' after it is ordinary text, kept through to the end.
            append(text.substr(lt));
            break;
        }
        // Tags match in any case: a label upper-cased for show keeps its colours.
        std::string lowered(text.substr(lt + 1, gt - lt - 1));
        for (char& ch : lowered) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        std::string_view tag = lowered;
        Color c;
        // A colour that does not parse pushes nothing and falls through to the last branch, so
        // "<color=foo>" is shown as written.
        if (tag.rfind("color=", 0) == 0 && ParseHtmlColor(tag.substr(6), c)) {
            c.a *= base.a;  // a marked-up run fades with the rest of the text
            stack.push_back(c);
        } else if (tag == "/color" && stack.size() > 1) {
            stack.pop_back();
        } else if (!IsDroppedTag(tag)) {
            // Copied from the original text, not the lowered copy, so an unknown tag keeps its
            // capitals. A "/color" with nothing to close lands here too.
            append(text.substr(lt, gt - lt + 1));
        }
        i = gt + 1;
    }
    return spans;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    // White is only a placeholder, as the spans' colours are ignored. Unknown tags stay in the
    // result, just as they do on display.
    for (const TextSpan& s : ParseRichText(text, Color::white(), true)) out += s.text;
    return out;
}

}  // namespace engine
