#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <type_traits>

namespace Wexmoral {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float Tau = 2 * Pi;
constexpr float DegToRad = Pi / 180;
constexpr float RadToDeg = 180 / Pi;
constexpr float Infinity = std::numeric_limits<float>::infinity();

/// Unlike std::clamp this is defined for crossed bounds: the lower one is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}
constexpr float Square(float value) {
    return value * value;
}

/// The sign of 0 is +1.
constexpr float Sign(float value) {
    return value < 0 ? -1.0f : 1.0f;
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}
/// `t` is clamped to 0..1, here and in every other Lerp.
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// 3t² − 2t³ of `t` clamped to 0..1.
constexpr float SmoothStep(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

inline float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

/// Wraps into 0..length, also from below.
inline float Repeat(float value, float length) {
    return Clamp(value - std::floor(value / length) * length, 0, length);
}
inline float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, 2 * length) - length);
}

/// The shortest turn between two angles, in −180..180 degrees.
inline float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}
inline float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

/// Equal but for rounding error.
inline bool Approximately(float a, float b) {
    return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

/// Halves round to the even neighbour.
inline int RoundToInt(double value) {
    return static_cast<int>(std::lrint(value));
}
inline int FloorToInt(double value) {
    return static_cast<int>(std::floor(value));
}
inline int CeilToInt(double value) {
    return static_cast<int>(std::ceil(value));
}

/// A remainder that is never negative, for stepping round a list in either direction.
constexpr int WrapIndex(int index, int count) {
    return (index % count + count) % count;
}

} // namespace Wexmoral
