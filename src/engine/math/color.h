/*
 * Holds a colour as four floats, with conversions from bytes, hex and HSV and with channel-wise
 * arithmetic. The arithmetic does not limit the channels, so sums and products may leave 0..1. The
 * plain operators treat alpha like the other channels, while Brightened and Faded keep the two
 * apart. Lerp clamps its factor and hands over to LerpUnclamped, which is built from the
 * operators.
 */
#pragma once

#include <cstdint>

#include "engine/math/scalar.h"

namespace Wexmoral {

struct Hsv {
    float hue = 0; ///< 0..1 round the wheel
    float saturation = 0;
    float value = 0;
};

/// Straight alpha, used as stored. Channels above 1 glow.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    // Only declared here, because Color is still incomplete inside its own body; the values follow
    // the struct.
    static const Color White, Black, Clear;

    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    /// From 0xRRGGBB.
    static constexpr Color FromHex(std::uint32_t rgb) { return FromBytes(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255); }
    static Color FromHsv(Hsv hsv, float alpha = 1);

    Hsv ToHsv() const;
    constexpr float MaxChannel() const { return std::max({r, g, b}); }
    /// How bright it looks, with the weights of sRGB's primaries.
    constexpr float Luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Multiplies the alpha only.
    constexpr Color Faded(float factor) const { return {r, g, b, a * factor}; }
    /// Multiplies all but the alpha.
    constexpr Color Brightened(float factor) const { return {r * factor, g * factor, b * factor, a}; }

    // Compares the floats exactly, so colours that differ only by rounding are unequal.
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color Color::White{1, 1, 1, 1}, Color::Black{0, 0, 0, 1}, Color::Clear{0, 0, 0, 0};

constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}

// Outside 0..1 this extrapolates: a channel going from 0 to 1 gives 2 at t = 2.
constexpr Color LerpUnclamped(Color from, Color to, float t) {
    return from + (to - from) * t;
}
constexpr Color Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

} // namespace Wexmoral
