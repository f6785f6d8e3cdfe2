/*
 * Forwards to the screen service's measurer, and computes the fixed-advance widths by decoding
 * UTF-8 one code point at a time.
 */
#include "engine/ui/TextMeasurer.h"

#include "engine/ui/Screen.h"
#include "engine/ui/Utf8.h"

namespace engine {

TextMeasurer& TextMeasurer::Current() {
    return ScreenService::Get().measurer();
}

float FixedAdvanceMeasurer::LineWidth(std::string_view s, float size, std::string_view) {
    float w = 0.0f;
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = utf8::Next(s, i);
        if (utf8::IsCombining(cp)) continue;
        // At size 20, two narrow letters and one wide character make 10 + 10 + 20 = 40.
        w += utf8::IsWide(cp) ? size : size * 0.5f;
    }
    return w;
}

float FixedAdvanceMeasurer::LineHeight(float size, std::string_view) {
    return size * 1.2f;
}

}  // namespace engine
