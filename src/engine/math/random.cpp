/*
 * Steps a 64-bit state and scrambles each old value into 32 bits, from which floats, integers and
 * points are made, so results depend on the seed and the order of calls.
 */
#include "engine/math/random.h"

#include <bit>

#include <stb_perlin.h>

namespace Wexmoral {

RandomStream::RandomStream(std::uint64_t seed) {
    Next();
    state += seed;
    Next();
}

std::uint32_t RandomStream::Next() {
    const std::uint64_t old = state;
    state = old * 6364136223846793005u + 1442695040888963407u;
    return std::rotr(static_cast<std::uint32_t>((old >> 18 ^ old) >> 27), static_cast<int>(old >> 59));
}

float RandomStream::Value() {
    // A float holds 24 bits exactly, so the largest result stays below 1.
    return static_cast<float>(Next() >> 8) * 0x1p-24f;
}

int RandomStream::Int(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    // The upper half of the product is the offset: for 0..6, a draw of 0x80000000 gives 3.
    return static_cast<int>(min + static_cast<std::int64_t>(Next() * span >> 32));
}

Vec2 RandomStream::InsideUnitCircle() {
    // The square root spreads points evenly by area instead of crowding the centre.
    const float radius = std::sqrt(Value());
    return Vec2::FromAngle(Range(0, 360)) * radius;
}

RandomStream& Random::Stream() {
    static RandomStream stream;
    return stream;
}

float PerlinNoise(float x, float y) {
    return 0.5f + 0.5f * stb_perlin_noise3(x, y, 0, 0, 0, 0);
}

} // namespace Wexmoral
