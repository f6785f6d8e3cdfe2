#pragma once
// Small UTF-8 helpers for text layout and input limits. Invalid bytes decode as U+FFFD, one per
// byte, so bad text never stops a layout.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

/// Decodes the code point at `i` and moves `i` past it.
char32_t Next(std::string_view s, std::size_t& i);
/// Number of code points.
std::size_t Length(std::string_view s);
/// The first `count` code points.
std::string_view Prefix(std::string_view s, std::size_t count);
/// Drops the last code point.
void PopBack(std::string& s);
/// Appends a code point.
void Append(std::string& s, char32_t cp);
/// True for characters a fixed-advance layout gives a full em (CJK, Hangul, full-width forms).
bool IsWide(char32_t cp);
/// True for marks that combine with the previous character (no advance of their own).
bool IsCombining(char32_t cp);

}  // namespace engine::utf8
