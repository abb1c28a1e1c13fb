#pragma once

#include "engine/math/rect.h"

namespace Wexmoral {

/// A 2D transformation, as the images of the two axes and of the origin.
struct Affine {
    Vec2 xAxis = Vec2::Right;
    Vec2 yAxis = Vec2::Up;
    Vec2 origin;

    /// Scales, then rotates, then moves.
    static Affine From(Vec2 position, float degrees, Vec2 scale = Vec2::One) {
        const Vec2 right = degrees == 0 ? Vec2::Right : Vec2::FromAngle(degrees);
        return {right * scale.x, right.Perpendicular() * scale.y, position};
    }

    constexpr Vec2 Vector(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
    constexpr Vec2 Point(Vec2 p) const { return Vector(p) + origin; }
    constexpr float Determinant() const { return Cross(xAxis, yAxis); }

    /// The box round a transformed rectangle.
    Rect Bounds(const Rect& rect) const {
        return Rect::FromCenter(Point(rect.Center()), Abs(xAxis * rect.width) + Abs(yAxis * rect.height));
    }

    /// A collapsed transformation has no inverse; the result then maps everything to the origin.
    constexpr Affine Inverse() const {
        const float determinant = Determinant();
        if (determinant == 0) return {{}, {}, {}};
        Affine inverse{Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant, {}};
        inverse.origin = -inverse.Vector(origin);
        return inverse;
    }

    /// Applies `inner` first.
    constexpr Affine operator*(const Affine& inner) const {
        return {Vector(inner.xAxis), Vector(inner.yAxis), Point(inner.origin)};
    }
    constexpr bool operator==(const Affine&) const = default;
};

} // namespace Wexmoral
