#pragma once
// A UI label. Layout wraps at spaces (CJK characters break anywhere, a word longer than the line
// breaks by character), honours explicit line breaks and inline colour markup, and is measured by
// the screen's text measurer, so headless tests see the same lines every run. Best fit picks the
// largest whole size between the minimum and maximum at which the text fits its rectangle, the
// minimum when none does. A text that still does not fit is cut: with ellipsis on, the last line
// shown ends in "…" inside the rectangle (what a label does when it must say it was cut). Preferred width is
// the unwrapped width at the font size; preferred height is the wrapped height at the rectangle's width.
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int s) { fontSize_ = s < 0 ? 0 : s; }
    /// The font's name as templates give it (the drawn font follows the script, see Fonts.h).
    const std::string& font() const { return font_; }
    void setFont(std::string f) { font_ = std::move(f); }
    /// The language the text is in (a localisation folder name); empty: judged from the text.
    const std::string& language() const { return language_; }
    void setLanguage(std::string l) { language_ = std::move(l); }
    bool resizeTextForBestFit() const { return bestFit_; }
    void setResizeTextForBestFit(bool on) { bestFit_ = on; }
    int resizeTextMinSize() const { return minSize_; }
    void setResizeTextMinSize(int s) { minSize_ = s; }
    int resizeTextMaxSize() const { return maxSize_; }
    void setResizeTextMaxSize(int s) { maxSize_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
    void setHorizontalOverflow(HorizontalWrapMode m) { hOverflow_ = m; }
    VerticalWrapMode verticalOverflow() const { return vOverflow_; }
    void setVerticalOverflow(VerticalWrapMode m) { vOverflow_ = m; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }
    /// Ends a text cut by its rectangle with "…".
    bool ellipsis() const { return ellipsis_; }
    void setEllipsis(bool on) { ellipsis_ = on; }
    bool supportRichText() const { return richText_; }
    void setSupportRichText(bool on) { richText_ = on; }

    /// Width of the text on one line per explicit break, at the font size.
    float preferredWidth();
    /// Height of the text wrapped at the rectangle's width, at the font size.
    float preferredHeight();
    /// The size the text is drawn at (the best-fit choice when best fit is on).
    int resolvedFontSize();
    /// Lines of the text as it is laid out now.
    int lineCount();

    void Populate(const UiDrawContext& ctx) override;
    std::uint64_t LayoutKey() const override;
    ENGINE_FIELDS_DECLARE(Text);
    std::string_view typeName() const override { return "Text"; }

    struct Piece {
        std::string text;
        Color color;
        float width = 0.0f;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0.0f;
    };
    /// Lays the text out at `size`, wrapping at `maxWidth` (no wrap when it is negative). Lines
    /// are shaped once and kept until the text, its colour, markup, language or measurer change.
    const std::vector<Line>& LayoutLines(float size, float maxWidth) const;

  private:
    struct ShapedLines {
        float size, maxWidth;
        std::vector<Line> lines;
    };
    // What the kept lines were shaped from; any difference drops them.
    struct ShapeSource {
        std::string text;
        Color color;
        bool richText = true;
        std::string language;
        const void* measurer = nullptr;
        bool operator==(const ShapeSource&) const = default;
    };
    std::vector<Line> ShapeLines(float size, float maxWidth) const;

    float lineHeight(float size) const;
    bool Fits(int size, Vector2 box) const;
    void Ellipsize(Line& line, float size, float maxWidth) const;

    std::string text_;
    std::string font_ = "Arial";
    std::string language_;
    int fontSize_ = 14;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    bool ellipsis_ = false;
    mutable ShapeSource shapedFrom_;
    mutable std::vector<ShapedLines> shaped_;
};

}  // namespace engine
