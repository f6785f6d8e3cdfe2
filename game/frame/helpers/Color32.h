#pragma once
// A colour of four 8-bit channels (red, green, blue, alpha), as colour texts and hex codes use.
// Converting from a float colour rounds each channel, clamped to 0..1, to the nearest byte.
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;

    /// The float colour, each channel divided by 255.
    engine::Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    /// The nearest byte colour of a float colour.
    static Color32 FromColor(engine::Color c) {
        auto ch = [](float v) {
            float c01 = v >= 0.0f ? (v <= 1.0f ? v : 1.0f) : 0.0f;  // NaN reads as 0
            return static_cast<std::uint8_t>(std::nearbyint(c01 * 255.0f));
        };
        return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
    }
};
