/*
 * Converts between RGB and HSV by splitting the hue wheel into six sextants.
 */
#include "engine/math/color.h"

namespace Wexmoral {

Color Color::FromHsv(Hsv hsv, float alpha) {
    const auto channel = [&](float sextantOffset) {
        // For pure red, hue 0, the sextants 5, 3 and 1 give channels 1, 0 and 0.
        const float sextant = Repeat(sextantOffset + hsv.hue * 6, 6);
        return hsv.value * (1 - hsv.saturation * Clamp01(std::min(sextant, 4 - sextant)));
    };
    return {channel(5), channel(3), channel(1), alpha};
}

Hsv Color::ToHsv() const {
    const float max = MaxChannel();
    const float chroma = max - std::min({r, g, b});
    if (max <= 0 || chroma <= 0) return {0, 0, max};
    // Negative when red leads and blue exceeds green: (1, 0, 0.5) gives -0.5, which wraps to hue
    // 0.917.
    const float sextant = max == r ? (g - b) / chroma : max == g ? 2 + (b - r) / chroma : 4 + (r - g) / chroma;
    return {Repeat(sextant / 6, 1), chroma / max, max};
}

} // namespace Wexmoral
