#pragma once
// Small text helpers shared by the dialogue script readers and the table readers. Splits drop
// empty pieces and trim every piece, which is the rule of the whole script language.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace dialogue_text {

/// The text without leading and trailing blanks (space, tab, line ends).
std::string_view Trim(std::string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
/// Splits at any of the separators (the earliest match wins, longer first on a tie); empty
/// pieces are dropped and, when `trim` is set, every piece is trimmed before that test.
std::vector<std::string> Split(std::string_view text, const std::vector<std::string_view>& separators,
                               bool trim = true);
inline std::vector<std::string> Split(std::string_view text, std::string_view separator, bool trim = true) {
    return Split(text, std::vector<std::string_view>{separator}, trim);
}
/// A whole text read as a 32-bit integer (an optional sign, then digits only); none otherwise.
std::optional<std::int32_t> ParseInt32(std::string_view text);
/// "RRGGBBAA" (withAlpha) or "RRGGBB" in upper-case hexadecimal, each channel x 255 rounded.
std::string ColorHex(const engine::Color& color, bool withAlpha);
/// "<color=#RRGGBBAA>" + text + "</color>".
std::string Colored(std::string_view text, const engine::Color& color);
/// Each word's first letter upper case and the rest lower case (words split at blanks).
std::string TitleCase(std::string_view text);

}  // namespace dialogue_text
