#pragma once

#include <cstdint>

#include "engine/math/vec2.h"

namespace Wexmoral {

/// A small generator (PCG32) that gives the same numbers on every platform.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 0);

    std::uint32_t Next();
    /// In 0..1, without 1.
    float Value();
    float Range(float min, float max) { return LerpUnclamped(min, max, Value()); }
    /// In min..max, without max; `min` when the range is empty.
    int Int(int min, int max);
    Vec2 InsideUnitCircle();

private:
    std::uint64_t state = 0;
};

/// The game's shared stream, seeded by the engine.
namespace Random {

RandomStream& Stream();
inline float Value() {
    return Stream().Value();
}
inline float Range(float min, float max) {
    return Stream().Range(min, max);
}
inline int Int(int min, int max) {
    return Stream().Int(min, max);
}
inline Vec2 InsideUnitCircle() {
    return Stream().InsideUnitCircle();
}

} // namespace Random

/// Smooth noise in about 0..1, with features one unit wide.
float PerlinNoise(float x, float y);

} // namespace Wexmoral
