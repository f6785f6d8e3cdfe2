#pragma once
// Text the way the game's own runtime sees it: strings are UTF-8 here but the game counts,
// cuts and hashes them as UTF-16 code units, changes case by the invariant culture's simple
// one-to-one mapping, and writes numbers in the invariant culture ("True"/"False", "." as the
// decimal point, floats in their shortest round-trip form). Invalid UTF-8 reads as U+FFFD; a
// lone surrogate survives a round trip (it is written as its three-byte form) so that scrambled
// texts come back intact.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace invariant {

/// UTF-8 to UTF-16 code units.
std::u16string ToUtf16(std::string_view utf8);
/// UTF-16 code units to UTF-8.
std::string FromUtf16(std::u16string_view utf16);
/// Length in UTF-16 code units.
std::size_t Utf16Length(std::string_view utf8);

/// One code unit upper- or lower-cased by the invariant culture (surrogates are left alone).
char16_t ToUpper(char16_t c);
char16_t ToLower(char16_t c);
/// Whole texts upper- or lower-cased by the invariant culture.
std::string ToUpper(std::string_view utf8);
std::string ToLower(std::string_view utf8);
/// Leading and trailing white space removed.
std::string Trim(std::string_view utf8);
/// The id a display name stands for: spaces as underscores, ASCII letters lower-cased.
std::string IdForm(std::string_view name);

/// A float in its shortest round-trip form; `maxDigits` above 0 caps the significant digits
/// (rounding half away from zero), as the general format with a precision does.
std::string FloatToString(float v, int maxDigits = 0);
/// A double in its shortest round-trip form.
std::string DoubleToString(double v);
/// A float written with a numeric format ("F2", "N0", "P1", "E3", "G", "0.##", "#,##0" ...).
std::string FormatNumber(double v, std::string_view format, bool isSingle = true);

/// The text form of a value: texts as they are, "True"/"False", invariant numbers.
inline std::string ToText(std::string_view s) {
    return std::string(s);
}
inline std::string ToText(const char* s) {
    return s ? std::string(s) : std::string();
}
inline std::string ToText(const std::string& s) {
    return s;
}
inline std::string ToText(bool b) {
    return b ? "True" : "False";
}
inline std::string ToText(float v) {
    return FloatToString(v);
}
inline std::string ToText(double v) {
    return DoubleToString(v);
}
inline std::string ToText(char c) {
    return std::string(1, c);
}
template <class T>
requires std::is_integral_v<T> std::string ToText(T v) {
    return std::to_string(v);
}
template <class T>
requires std::is_enum_v<T> std::string ToText(T v) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(v));
}

}  // namespace invariant
