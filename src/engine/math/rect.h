#pragma once

#include "engine/math/vec2.h"

namespace Wexmoral {

/// An axis-aligned rectangle, given by its lower-left corner. It serves as a bounding box too.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static constexpr Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    static constexpr Rect FromCenter(Vec2 center, Vec2 size) {
        return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
    }

    constexpr float Left() const { return x; }
    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y; }
    constexpr float Top() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {Right(), Top()}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 HalfSize() const { return Size() / 2; }
    constexpr Vec2 Center() const { return Min() + HalfSize(); }
    constexpr bool IsEmpty() const { return !(width > 0 && height > 0); }

    /// The point at these fractions of the width and height.
    constexpr Vec2 At(Vec2 fraction) const { return Min() + Size() * fraction; }

    /// The left and bottom edges are inside, the right and top ones are not.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Top(); }
    constexpr bool Overlaps(const Rect& other) const {
        return x < other.Right() && other.x < Right() && y < other.Top() && other.y < Top();
    }
    constexpr Vec2 ClosestPoint(Vec2 p) const { return {Clamp(p.x, x, Right()), Clamp(p.y, y, Top())}; }

    /// Grown by `margin` on each side.
    constexpr Rect Expanded(Vec2 margin) const { return FromCorners(Min() - margin, Max() + margin); }
    constexpr Rect Moved(Vec2 offset) const { return {x + offset.x, y + offset.y, width, height}; }
    constexpr Rect Including(Vec2 p) const { return FromCorners(Wexmoral::Min(Min(), p), Wexmoral::Max(Max(), p)); }
    constexpr Rect Including(const Rect& other) const { return Including(other.Min()).Including(other.Max()); }
    constexpr Rect Intersection(const Rect& other) const {
        const Vec2 min = Wexmoral::Max(Min(), other.Min());
        return FromCorners(min, Wexmoral::Max(min, Wexmoral::Min(Max(), other.Max())));
    }

    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Wexmoral
