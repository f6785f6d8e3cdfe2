#pragma once
// How wide a line of text is. Text layout (wrapping, best fit, preferred sizes) asks the screen's
// measurer, so the same code lays out headless and in the window. The headless measurer is
// deterministic: every character advances half the font size, wide CJK characters a full one,
// combining marks nothing, and lines are 1.2 font sizes apart.
#include <string_view>

namespace engine {

class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    /// Width in pixels of one line of plain text drawn at `size` pixels.
    virtual float LineWidth(std::string_view utf8, float size, std::string_view language) = 0;
    /// Distance between two lines' baselines at `size` pixels.
    virtual float LineHeight(float size, std::string_view language) = 0;

    /// The runtime's measurer.
    static TextMeasurer& Current();
};

class FixedAdvanceMeasurer : public TextMeasurer {
  public:
    float LineWidth(std::string_view utf8, float size, std::string_view language) override;
    float LineHeight(float size, std::string_view language) override;
};

}  // namespace engine
