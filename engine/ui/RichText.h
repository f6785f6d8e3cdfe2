#pragma once
// Inline markup of UI texts: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB> or a colour name,
// with </color>, nest; <b>, <i> and <size=N> are accepted and dropped (one font per script).
// A tag that does not parse is shown as written, so a stray '<' in a translation stays visible.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextSpan {
    std::string text;
    Color color;
};

/// Splits text into runs of one colour; without rich text the whole text is one run.
std::vector<TextSpan> ParseRichText(std::string_view text, Color base, bool richText);
/// The text with its markup removed.
std::string StripRichText(std::string_view text);
/// Reads "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name; false when it is none of those.
bool ParseHtmlColor(std::string_view s, Color& out);

}  // namespace engine
