/*
 * Answers how far apart two rounded convex hulls are, when one first hits another along a straight
 * motion, and what area, centre and inertia a set of them has. Box2D measures the bare hulls, and
 * the radii are taken off afterwards. Where the hulls touch or overlap, `DistanceBetween` turns to
 * `Penetration`, which picks the shallowest face. `Sweep` repeats the distance query at growing
 * fractions of the motion.
 */
#include "engine/physics/convex_shape.h"

#include <box2d/b2_distance.h>

namespace Wexmoral {
namespace {

/// Shapes this close count as touching.
constexpr float TouchTolerance = 1e-4f;
constexpr int MaxSweepIterations = 24;

/// The nearest points of two shapes' hulls, their radii apart, with the first moved by an offset.
class HullDistance {
public:
    HullDistance(const ConvexShape& a, const ConvexShape& b) {
        std::ranges::transform(a.Points(), pointsA.begin(), [](Vec2 p) { return b2Vec2(p.x, p.y); });
        std::ranges::transform(b.Points(), pointsB.begin(), [](Vec2 p) { return b2Vec2(p.x, p.y); });
        // The proxies keep pointers into `pointsA` and `pointsB`, so a copy of this object would
        // still read the points of the first one.
        input.proxyA.Set(pointsA.data(), a.count, 0);
        input.proxyB.Set(pointsB.data(), b.count, 0);
        input.transformA.SetIdentity();
        input.transformB.SetIdentity();
        input.useRadii = false;
    }

    ShapeDistance At(Vec2 offset) {
        input.transformA.p.Set(offset.x, offset.y);
        b2DistanceOutput output;
        // The cache carries the last simplex over, which shortens the repeated calls from `Sweep`.
        b2Distance(&output, &cache, &input);
        const Vec2 onA{output.pointA.x, output.pointA.y}, onB{output.pointB.x, output.pointB.y};
        return {output.distance, onA, onB, (onB - onA).Normalized()};
    }

private:
    std::array<b2Vec2, ConvexShape::MaxPoints> pointsA, pointsB;
    b2DistanceInput input;
    b2SimplexCache cache{};
};

/// The face of `shape` that `other` lies least deep behind, as seen from `shape`.
ShapeDistance ShallowestFace(const ConvexShape& shape, const ConvexShape& other) {
    ShapeDistance best{-Infinity};
    // A single point has no faces and keeps -infinity, so the other shape's face wins in
    // `Penetration`.
    for (int i = 0; shape.count > 1 && i < shape.count; ++i) {
        const Vec2 normal = (shape.points[i] - shape.points[(i + 1) % shape.count]).Perpendicular().Normalized();
        const Vec2 deepest = std::ranges::min(other.Points(), {}, [&](Vec2 point) { return Dot(point, normal); });
        // With a top face at y = 1 and the other's lowest point at 0.8, this is -0.2.
        const float distance = Dot(deepest - shape.points[i], normal);
        if (distance > best.distance) best = {distance, deepest - normal * distance, deepest, normal};
    }
    return best;
}

ShapeDistance Penetration(const ConvexShape& a, const ConvexShape& b) {
    // Two points this close give no usable direction, so up is chosen.
    if (a.count == 1 && b.count == 1) return {0, a.points[0], b.points[0], Vec2::Up};
    const ShapeDistance fromA = ShallowestFace(a, b), fromB = ShallowestFace(b, a);
    return fromA.distance >= fromB.distance ? fromA
                                            : ShapeDistance{fromB.distance, fromB.pointB, fromB.pointA, -fromB.normal};
}

} // namespace

ConvexShape ConvexShape::Box(Vec2 center, Vec2 size, float degrees) {
    const Vec2 half = Abs(size) / 2;
    const ConvexShape upright{{-half, Vec2{half.x, -half.y}, half, Vec2{-half.x, half.y}}, 4};
    return upright.Transformed(Affine::From(center, degrees));
}

ConvexShape ConvexShape::Transformed(const Affine& transform) const {
    ConvexShape shape{.count = count};
    const bool mirrored = transform.Determinant() < 0;
    // Mirroring would reverse the winding, so the points are stored backwards to keep it.
    for (int i = 0; i < count; ++i) shape.points[mirrored ? count - 1 - i : i] = transform.Point(points[i]);
    // A circle stays a circle under uneven scale: a radius of 0.5 scaled by 2 and 3 becomes 1.5.
    if (radius > 0) shape.radius = radius * std::max(transform.xAxis.Length(), transform.yAxis.Length());
    return shape;
}

ShapeDistance DistanceBetween(const ConvexShape& a, const ConvexShape& b) {
    ShapeDistance result = HullDistance(a, b).At({});
    if (result.distance < TouchTolerance) result = Penetration(a, b);
    // Circles of radius 1 and 2 with their centres 5 apart end up with a distance of 2.
    result.distance -= a.radius + b.radius;
    result.pointA += result.normal * a.radius;
    result.pointB -= result.normal * b.radius;
    return result;
}

// Conservative advancement: the gap along the separating normal cannot close sooner than the motion along it allows.
std::optional<ShapeImpact> Sweep(const ConvexShape& moving, Vec2 motion, const ConvexShape& obstacle) {
    HullDistance hulls(moving, obstacle);
    ShapeImpact impact{0, {}, -motion.Normalized()};
    for (int i = 0; i < MaxSweepIterations; ++i) {
        const ShapeDistance nearest = hulls.At(motion * impact.fraction);
        const float gap = nearest.distance - moving.radius - obstacle.radius;
        impact.point = nearest.pointB - nearest.normal * std::min(obstacle.radius, nearest.distance);
        if (gap <= TouchTolerance) return impact;

        const float closing = Dot(motion, nearest.normal);
        // This also rejects a motion that does not close the gap, so `closing` is positive in the
        // division below. A gap of 2 with a closing motion of 8 then advances the fraction by
        // 0.25.
        if (closing * (1 - impact.fraction) < gap - TouchTolerance) return std::nullopt;
        impact.fraction = std::min(1.0f, impact.fraction + gap / closing);
        impact.normal = -nearest.normal;
    }
    // When the iterations run out while still approaching, it counts as a hit at the fraction
    // reached.
    return impact;
}

MassProperties MassProperties::Of(std::span<const ConvexShape> shapes) {
    double area = 0, momentX = 0, momentY = 0, inertia = 0;
    const auto add = [&](double partArea, Vec2 centroid, double inertiaPerArea) {
        area += partArea;
        momentX += partArea * centroid.x;
        momentY += partArea * centroid.y;
        inertia += partArea * inertiaPerArea;
    };
    for (const ConvexShape& shape : shapes) {
        add(Pi * Square(shape.radius), shape.points[0], Square(shape.radius) / 2 + shape.points[0].LengthSquared());
        for (int i = 0; shape.count > 2 && i < shape.count; ++i) {
            const Vec2 a = shape.points[i], b = shape.points[(i + 1) % shape.count];
            // Signed triangles from the origin: the parts outside the shape cancel, and the area
            // is positive when the points run counterclockwise.
            add(Cross(a, b) / 2, (a + b) / 3, (Dot(a, a) + Dot(a, b) + Dot(b, b)) / 6);
        }
    }
    if (area <= 0) return {};
    const Vec2 center{static_cast<float>(momentX / area), static_cast<float>(momentY / area)};
    // Moves the inertia from the origin to the centre of mass. A circle of radius 2 at (3, 0) has
    // 2 + 9 = 11 per unit of area, and taking off 9 leaves 2.
    return {static_cast<float>(area), center, static_cast<float>(inertia / area - center.LengthSquared())};
}

} // namespace Wexmoral
