#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec2.h"

namespace Wexmoral::TwoD {

/// One of a repulsor spray's particles, which flies in a straight line.
struct SprayParticle {
    static constexpr float CollisionRadius = 0.045f;

    Vec2 position;
    Vec2 direction;
    float speed = 0;
    float distance = 0; ///< travelled so far
    float limit = 0;    ///< the distance at which it ends
    bool alive = false;
    double endedAt = -1; ///< unscaled time

    Vec2 size; ///< length and width, fully grown
    float opacity = 0;
    float tailLength = 0; ///< 0 for most
    Color tint;

    float StepLength(float seconds) const { return std::min(speed * seconds, std::max(limit - distance, 0.0f)); }
};

using SprayParticles = std::array<SprayParticle, 49>;

} // namespace Wexmoral::TwoD
