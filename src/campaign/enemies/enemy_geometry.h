#pragma once

#include "engine/math/vec2.h"

namespace Wexmoral::TwoD {

/// Whether an offset is long enough (about 0.03) for an enemy to steer by.
constexpr bool IsHeading(Vec2 offset) {
    return offset.LengthSquared() > 0.001f;
}

inline Vec2 HeadingOr(Vec2 offset, Vec2 fallback) {
    return IsHeading(offset) ? offset.Normalized() : fallback;
}

/// Whether the cosine between two headings is at least `minimumDot`.
inline bool IsAligned(Vec2 current, Vec2 desired, float minimumDot) {
    return IsHeading(current) && IsHeading(desired) && Dot(current.Normalized(), desired.Normalized()) >= minimumDot;
}

} // namespace Wexmoral::TwoD
