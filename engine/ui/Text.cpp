/*
 * Lays out a text and emits its draw commands. ShapeLines turns the string into colour runs, then
 * tokens, then lines of coloured pieces for one size and width; a negative width means no
 * wrapping. LayoutLines caches those results for the preferred sizes, the line count, the best-fit
 * search and Populate. Populate picks the size, cuts what does not fit, aligns the lines and adds
 * a command per piece, scaling from the rectangle's local units to the screen only at that point.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {
// The unit that wrapping places: a run of ordinary characters, one space, one newline or one wide
// character. It belongs to a single colour run, whose index is span.
struct Token {
    std::string text;
    int span = 0;
    bool space = false;
    bool newline = false;
    bool wide = false;
};

std::vector<Token> Tokenise(const std::vector<TextSpan>& spans) {
    std::vector<Token> out;
    for (int si = 0; si < static_cast<int>(spans.size()); ++si) {
        const std::string& s = spans[static_cast<std::size_t>(si)].text;
        std::size_t i = 0;
        while (i < s.size()) {
            std::size_t start = i;
            char32_t cp = utf8::Next(s, i);
            std::string piece(s.data() + start, i - start);
            // Only a word or a wide character of the same colour run can be extended; a space, a
            // newline or a change of run starts a new token.
            bool joinable = !out.empty() && !out.back().space && !out.back().newline && out.back().span == si;
            if (cp == '\n') {
                out.push_back({"", si, false, true, false});
            } else if (cp == '\r') {
                // Dropped so that a "\r\n" pair gives one line break.
                continue;
            } else if (cp == ' ' || cp == '\t') {
                // A tab becomes a plain space, so trimming has only one character to look for.
                out.push_back({" ", si, true, false, false});
            } else if (utf8::IsCombining(cp) && joinable) {
                // Tested before the width, so a mark also stays with a wide character.
                out.back().text += piece;
            } else if (utf8::IsWide(cp)) {
                // Wide characters stand alone, which allows a break on either side: with W as a
                // wide character, "ab Wc" gives "ab", " ", "W" and "c".
                out.push_back({piece, si, false, false, true});
            } else if (joinable && !out.back().wide) {
                out.back().text += piece;
            } else {
                out.push_back({piece, si, false, false, false});
            }
        }
    }
    return out;
}
}  // namespace

float Text::lineHeight(float size) const {
    return TextMeasurer::Current().LineHeight(size, language_) * lineSpacing_;
}

// The reference points into shaped_ and holds only until the next call, which may clear, erase or
// grow the vector. Line spacing is not part of the cache key because lineHeight applies it after
// shaping.
const std::vector<Text::Line>& Text::LayoutLines(float size, float maxWidth) const {
    const void* measurer = &TextMeasurer::Current();
    if (shapedFrom_.text != text_ || !(shapedFrom_.color == color_) || shapedFrom_.richText != richText_ ||
        shapedFrom_.language != language_ || shapedFrom_.measurer != measurer) {
        shapedFrom_ = {text_, color_, richText_, language_, measurer};
        shaped_.clear();
    }
    for (const ShapedLines& s : shaped_)
        if (s.size == size && s.maxWidth == maxWidth) return s.lines;
    // Best fit asks for a few dozen sizes; beyond that the oldest shapes go.
    if (shaped_.size() >= 48) shaped_.erase(shaped_.begin());
    shaped_.push_back({size, maxWidth, ShapeLines(size, maxWidth)});
    return shaped_.back().lines;
}

std::vector<Text::Line> Text::ShapeLines(float size, float maxWidth) const {
    TextMeasurer& m = TextMeasurer::Current();
    std::vector<TextSpan> spans = ParseRichText(text_, color_, richText_);
    std::vector<Token> tokens = Tokenise(spans);
    // Starts with one line, so even an empty text shapes to a line; callers for whom that matters
    // test text_ themselves.
    std::vector<Line> lines(1);
    auto width = [&](std::string_view s) { return m.LineWidth(s, size, language_); };
    auto put = [&](Line& line, const std::string& piece, int span, float w) {
        const Color& c = spans[static_cast<std::size_t>(span)].color;
        // Neighbours of equal colour are merged, so "a b" in one colour ends as one piece and one
        // draw command, not three.
        if (!line.pieces.empty() && line.pieces.back().color == c) {
            line.pieces.back().text += piece;
            line.pieces.back().width += w;
        } else {
            line.pieces.push_back({piece, c, w});
        }
        line.width += w;
    };
    auto trimTrailingSpace = [](Line& line) {
        while (!line.pieces.empty()) {
            Piece& p = line.pieces.back();
            if (p.text.empty() || p.text.back() != ' ') break;
            // A space's width is taken as the piece's average per character: 4 characters with
            // width 40 lose 10.
            float each = p.width / static_cast<float>(std::max<std::size_t>(1, utf8::Length(p.text)));
            p.text.pop_back();
            p.width -= each;
            line.width -= each;
            if (p.text.empty()) line.pieces.pop_back();
        }
    };
    for (const Token& t : tokens) {
        if (t.newline) {
            lines.emplace_back();
            continue;
        }
        float w = width(t.text);
        Line* line = &lines.back();
        // With a limit of 100, a line of 80 and a word of 30, the word moves to a new line. The
        // check for pieces keeps an overlong word at the start of a line from leaving an empty
        // line behind.
        if (maxWidth >= 0.0f && line->width + w > maxWidth + 0.001f && !line->pieces.empty()) {
            if (t.space) continue;  // a break eats the space it happens at
            trimTrailingSpace(*line);
            lines.emplace_back();
            line = &lines.back();
        }
        // When wrapping, later lines drop their leading spaces, also after an explicit newline;
        // the first line keeps its indent.
        if (t.space && line->pieces.empty() && lines.size() > 1 && maxWidth >= 0.0f) continue;
        if (maxWidth >= 0.0f && w > maxWidth + 0.001f && !t.space) {
            // A word longer than the line: break it by character.
            std::string_view s = t.text;
            for (std::size_t i = 0; i < s.size();) {
                std::size_t start = i;
                utf8::Next(s, i);
                std::string ch(s.substr(start, i - start));
                float cw = width(ch);
                // Each line takes at least one character, even one wider than the limit. With a
                // limit of 35 and characters 10 wide, a word of eight splits into 3, 3 and 2.
                if (line->width + cw > maxWidth + 0.001f && !line->pieces.empty()) {
                    lines.emplace_back();
                    line = &lines.back();
                }
                put(*line, ch, t.span, cw);
            }
            continue;
        }
        put(*line, t.text, t.span, w);
    }
    return lines;
}

// Hashes the settings that decide line breaks and size. Colour, alignment, vertical overflow and
// the ellipsis are not mixed in, so changing them leaves the key as it was.
std::uint64_t Text::LayoutKey() const {
    std::uint64_t h = std::hash<std::string>{}(text_);
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(std::hash<std::string>{}(language_));
    mix(std::hash<std::string>{}(font_));
    mix(static_cast<std::uint64_t>(fontSize_));
    mix(static_cast<std::uint64_t>(bestFit_) | static_cast<std::uint64_t>(richText_) << 1 |
        static_cast<std::uint64_t>(hOverflow_) << 2);
    // The cast to 32 bits keeps a negative maximum from spreading its sign over the minimum in the
    // upper half.
    mix(static_cast<std::uint64_t>(minSize_) << 32 | static_cast<std::uint32_t>(maxSize_));
    mix(std::hash<float>{}(lineSpacing_));
    return h;
}

float Text::preferredWidth() {
    float w = 0.0f;
    for (const Line& l : LayoutLines(static_cast<float>(fontSize_), -1.0f)) w = std::max(w, l.width);
    return w;
}

// Uses the rectangle's current width when wrapping, so that width must be settled first. Best fit
// is not considered here; the height is for fontSize_.
float Text::preferredHeight() {
    RectTransform* rt = rectTransform();
    float wrap = hOverflow_ == HorizontalWrapMode::Wrap && rt ? rt->rect().width : -1.0f;
    float size = static_cast<float>(fontSize_);
    return static_cast<float>(LayoutLines(size, wrap).size()) * lineHeight(size);
}

bool Text::Fits(int size, Vector2 box) const {
    float s = static_cast<float>(size);
    bool wrap = hOverflow_ == HorizontalWrapMode::Wrap;
    const std::vector<Line>& lines = LayoutLines(s, wrap ? box.x : -1.0f);
    if (static_cast<float>(lines.size()) * lineHeight(s) > box.y + 0.001f) return false;
    // Needed with wrapping too, since a single character can be wider than the box.
    for (const Line& l : lines)
        if (l.width > box.x + 0.001f) return false;
    return true;
}

int Text::resolvedFontSize() {
    if (!bestFit_) return fontSize_;
    RectTransform* rt = rectTransform();
    if (!rt) return fontSize_;
    Vector2 box = rt->rect().size();
    int lo = std::max(0, std::min(minSize_, maxSize_)), hi = std::max(minSize_, maxSize_);
    // Searches from the largest size down and returns the first that fits. With 10 to 40 it tries
    // 40 to 11 and returns 10 untested when none of them fits.
    for (int s = hi; s > lo; --s)
        if (Fits(s, box)) return s;
    return lo;
}

// Shortens the line in place. A piece of 12 characters 10 wide, with dots of 10 and a limit of
// 100, keeps 9 characters: 90 + 10 fits.
void Text::Ellipsize(Line& line, float size, float maxWidth) const {
    TextMeasurer& m = TextMeasurer::Current();
    const std::string dots = "…";
    const float dotsWidth = m.LineWidth(dots, size, language_);
    // Drop whole characters from the end (and the spaces before the cut) until the dots fit.
    while (!line.pieces.empty()) {
        Piece& p = line.pieces.back();
        std::string& t = p.text;
        while (!t.empty() &&
               line.width - p.width + m.LineWidth(t, size, language_) + dotsWidth > maxWidth + 0.001f) {
            // Walks from the front to find where the last character starts, so the cut never
            // splits a UTF-8 sequence.
            std::size_t i = 0, last = 0;
            while (i < t.size()) {
                last = i;
                utf8::Next(t, i);
            }
            t.erase(last);
        }
        while (!t.empty() && t.back() == ' ') t.pop_back();
        float w = t.empty() ? 0.0f : m.LineWidth(t, size, language_);
        // The line's width follows the measured text, because Populate aligns by it.
        line.width += w - p.width;
        p.width = w;
        if (!t.empty()) break;
        line.pieces.pop_back();
    }
    // When nothing is left, the dots stand alone in the base colour, even if they are wider than
    // the limit.
    if (line.pieces.empty()) line.pieces.push_back({"", color_, 0.0f});
    line.pieces.back().text += dots;
    line.pieces.back().width += dotsWidth;
    line.width += dotsWidth;
}

// Counts the lines before any truncation by Populate.
int Text::lineCount() {
    RectTransform* rt = rectTransform();
    float wrap = hOverflow_ == HorizontalWrapMode::Wrap && rt ? rt->rect().width : -1.0f;
    if (text_.empty()) return 0;
    return static_cast<int>(LayoutLines(static_cast<float>(resolvedFontSize()), wrap).size());
}

void Text::Populate(const UiDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    float alpha = color_.a * ctx.groupAlpha;
    // A base colour with zero alpha hides the whole text, including runs with a colour of their
    // own.
    if (alpha <= 0.0f) return;
    Rect local = rt->rect();
    float size = static_cast<float>(resolvedFontSize());
    bool wrap = hOverflow_ == HorizontalWrapMode::Wrap;
    // A copy, because truncating and ellipsizing must not change the cached lines.
    std::vector<Line> lines = LayoutLines(size, wrap ? local.width : -1.0f);
    float lh = lineHeight(size);
    bool cut = false;
    if (vOverflow_ == VerticalWrapMode::Truncate && lh > 0.0f) {
        auto fit = static_cast<std::size_t>(std::floor((local.height + 0.001f) / lh));
        if (lines.size() > fit) {
            // At height 100 and line height 30, five lines become three. At least one line stays,
            // even in a box lower than a line.
            lines.resize(std::max<std::size_t>(fit, 1));
            cut = true;
        }
    }
    if (ellipsis_ && !lines.empty() && (cut || lines.back().width > local.width + 0.001f))
        Ellipsize(lines.back(), size, local.width);
    int a = static_cast<int>(alignment_);
    // The value is read as row * 3 + column: 5 gives row 1, column 2, the middle right.
    int col = a % 3, row = a / 3;
    float block = static_cast<float>(lines.size()) * lh;
    // Local y grows upwards. Centring a block of 60 in a height of 100 from y = 0 puts its top at
    // 80, with 20 free above and below.
    float top = row == 0   ? local.yMax()
                : row == 1 ? local.y + (local.height + block) * 0.5f
                           : local.y + block;
    DrawCommand base = BaseCommand(ctx, DrawKind::Text);
    Rect screen = base.screenRect;
    // A rectangle with no width or height gives no ratio, so the transform's scale is used for
    // that axis.
    float kx = local.width > 0.0f ? screen.width / local.width : std::fabs(rt->lossyScale().x);
    float ky = local.height > 0.0f ? screen.height / local.height : std::fabs(rt->lossyScale().y);
    base.fontSize = size * ky;
    base.language = language_;
    base.align = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        float x = col == 0   ? local.x
                  : col == 1 ? local.x + (local.width - line.width) * 0.5f
                             : local.xMax() - line.width;
        // A piece's rectangle starts at its lower edge, hence i + 1: with top 80 and line height
        // 30 the first line starts at 50.
        float y = top - lh * static_cast<float>(i + 1);
        for (const Piece& p : line.pieces) {
            DrawCommand c = base;
            c.text = p.text;
            c.color = p.color;
            c.color.a = p.color.a * ctx.groupAlpha;
            c.screenRect =
                Rect(screen.x + (x - local.x) * kx, screen.y + (y - local.y) * ky, p.width * kx, lh * ky);
            x += p.width;
            if (!c.text.empty()) ctx.Add(std::move(c));
        }
    }
}

}  // namespace engine
