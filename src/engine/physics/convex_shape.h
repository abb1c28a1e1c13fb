#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/affine.h"
#include "engine/math/polygon.h"

namespace Wexmoral {

/// A point, circle or counter-clockwise convex polygon: the hull of its points, grown by its radius.
struct ConvexShape {
    static constexpr int MaxPoints = 8;

    static ConvexShape Circle(Vec2 center, float radius) { return {{center}, 1, radius}; }
    static ConvexShape Box(Vec2 center, Vec2 size, float degrees = 0);

    std::span<const Vec2> Points() const { return std::span(points).first(count); }
    Rect Bounds() const { return BoundsOf(Points()).Expanded(Vec2::Splat(radius)); }
    /// A circle stays one, and takes the larger of the two scales.
    ConvexShape Transformed(const Affine& transform) const;

    std::array<Vec2, MaxPoints> points;
    int count = 0;
    float radius = 0;
};

/// Splits an outline of either winding into convex pieces. What has no area is dropped.
std::vector<ConvexShape> Decompose(std::span<const Vec2> outline);

struct ShapeDistance {
    bool IsOverlapped() const { return distance <= 0; }

    float distance = Infinity; ///< negative by the depth of an overlap
    Vec2 pointA, pointB;
    Vec2 normal; ///< from A towards B
};

ShapeDistance DistanceBetween(const ConvexShape& a, const ConvexShape& b);

struct ShapeImpact {
    float fraction; ///< of the motion; 0 for a starting overlap
    Vec2 point;
    Vec2 normal; ///< of the obstacle; against the motion for a starting overlap
};

/// Where a shape that moves without turning first touches an obstacle, the very end included.
std::optional<ShapeImpact> Sweep(const ConvexShape& moving, Vec2 motion, const ConvexShape& obstacle);

/// Of a set of shapes of even density.
struct MassProperties {
    static MassProperties Of(std::span<const ConvexShape> shapes);

    float area = 0;
    Vec2 center;
    float inertiaPerMass = 0; ///< about the centre
};

} // namespace Wexmoral
