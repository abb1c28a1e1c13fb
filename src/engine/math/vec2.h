/*
 * Provides the two-component vector that the geometry code computes with, as a plain value with
 * free functions and operators round it. Operators between two vectors work component by
 * component; Dot and Cross are the products with a geometric meaning. Tests of length compare
 * squares where they can, which saves a square root. Functions that need an angle go through
 * degrees, and convert to radians just at the trigonometric calls.
 */
#pragma once

#include "engine/math/scalar.h"

namespace Wexmoral {

/// Y points up. Angles are degrees, counter-clockwise from +x.
struct Vec2 {
    float x = 0;
    float y = 0;

    // Declared here but defined below the struct, because Vec2 is not yet a complete type inside
    // its own body.
    static const Vec2 Zero, One, Half, Right, Left, Up, Down;

    static constexpr Vec2 Splat(float value) { return {value, value}; }
    static Vec2 FromAngle(float degrees) { return {std::cos(degrees * DegToRad), std::sin(degrees * DegToRad)}; }

    constexpr float LengthSquared() const { return x * x + y * y; }
    float Length() const { return std::sqrt(LengthSquared()); }
    float Angle() const { return std::atan2(y, x) * RadToDeg; }

    /// A near-zero vector normalises to zero.
    Vec2 Normalized() const {
        const float length = Length();
        return length > 1e-5f ? Vec2{x / length, y / length} : Vec2{};
    }
    /// Whether this is long enough (over 0.01) to stand for a direction.
    constexpr bool IsDirection() const { return LengthSquared() > 1e-4f; }
    // IsDirection has a higher threshold than Normalized, so the result is never the zero vector
    // unless `fallback` is. The fallback is returned as it is, not normalised.
    Vec2 DirectionOr(Vec2 fallback) const { return IsDirection() ? Normalized() : fallback; }

    /// A quarter turn counter-clockwise.
    constexpr Vec2 Perpendicular() const { return {-y, x}; }
    Vec2 Rotated(float degrees) const {
        const Vec2 turn = FromAngle(degrees);
        return {x * turn.x - y * turn.y, x * turn.y + y * turn.x};
    }

    // Compares exactly, so results that differ by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;
};

inline constexpr Vec2 Vec2::Zero{0, 0}, Vec2::One{1, 1}, Vec2::Half{0.5f, 0.5f};
inline constexpr Vec2 Vec2::Right{1, 0}, Vec2::Left{-1, 0}, Vec2::Up{0, 1}, Vec2::Down{0, -1};

constexpr Vec2 operator-(Vec2 v) {
    return {-v.x, -v.y};
}
constexpr Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vec2 operator*(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
constexpr Vec2 operator/(Vec2 a, Vec2 b) {
    return {a.x / b.x, a.y / b.y};
}
constexpr Vec2 operator*(Vec2 v, float s) {
    return {v.x * s, v.y * s};
}
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}
constexpr Vec2 operator/(Vec2 v, float s) {
    return {v.x / s, v.y / s};
}
constexpr Vec2& operator+=(Vec2& a, Vec2 b) {
    return a = a + b;
}
constexpr Vec2& operator-=(Vec2& a, Vec2 b) {
    return a = a - b;
}
constexpr Vec2& operator*=(Vec2& v, float s) {
    return v = v * s;
}
constexpr Vec2& operator/=(Vec2& v, float s) {
    return v = v / s;
}

constexpr float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// Positive when `b` lies counter-clockwise of `a`: Right and Up give 1, Up and Right give -1. It
// is also twice the signed area of the triangle that the two span.
constexpr float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
constexpr float DistanceSquared(Vec2 a, Vec2 b) {
    return (a - b).LengthSquared();
}
inline float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}

constexpr Vec2 Min(Vec2 a, Vec2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}
constexpr Vec2 Max(Vec2 a, Vec2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}
inline Vec2 Abs(Vec2 v) {
    return {std::abs(v.x), std::abs(v.y)};
}

constexpr Vec2 LerpUnclamped(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * t;
}
constexpr Vec2 Lerp(Vec2 from, Vec2 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
// A normal of another length would scale the result wrongly. With Up as the normal, (1, -1) has a
// dot product of -1 and becomes (1, 1).
constexpr Vec2 Reflect(Vec2 v, Vec2 unitNormal) {
    return v - 2 * Dot(v, unitNormal) * unitNormal;
}

inline Vec2 ClampLength(Vec2 v, float maxLength) {
    // The division is reached only for a vector longer than the limit, so its length is not 0.
    return v.LengthSquared() > Square(maxLength) ? v * (maxLength / v.Length()) : v;
}
inline Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
    // Returning `to` itself within the last step makes the arrival exact. From (0, 0) towards (3,
    // 4), a step of 1 gives (0.6, 0.8).
    return DistanceSquared(from, to) <= Square(maxStep) ? to : from + ClampLength(to - from, maxStep);
}

/// The turn that takes one direction to another, in −180..180 degrees.
inline float SignedAngle(Vec2 from, Vec2 to) {
    // Both products scale with the two lengths alike, so the inputs need not be unit vectors.
    return std::atan2(Cross(from, to), Dot(from, to)) * RadToDeg;
}
inline float AngleBetween(Vec2 a, Vec2 b) {
    return std::abs(SignedAngle(a, b));
}

constexpr Vec2 ClosestPointOnSegment(Vec2 point, Vec2 start, Vec2 end) {
    const float lengthSquared = DistanceSquared(start, end);
    // The projection is a fraction of the segment, and Lerp clamps it to the ends: for (0, 0) to
    // (4, 0) and the point (5, 3) it is 20 / 16, which gives (4, 0). A segment without length
    // would divide by 0, so its start is returned.
    return lengthSquared > 0 ? Lerp(start, end, Dot(point - start, end - start) / lengthSquared) : start;
}

} // namespace Wexmoral
