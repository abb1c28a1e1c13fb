#pragma once

#include "engine/math/scalar.h"

namespace Wexmoral::TwoD {

/// The pace of a slide from map to map: the higher the power, the slower both ends. The progress is clamped to 0..1.
inline float EaseInOutPower(float progress, float power) {
    constexpr float SmallestPower = 1.01f;
    const auto half = [&](float t) { return std::pow(2 * t, std::max(power, SmallestPower)) / 2; };
    progress = Clamp01(progress);
    return progress < 0.5f ? half(progress) : 1 - half(1 - progress);
}

} // namespace Wexmoral::TwoD
