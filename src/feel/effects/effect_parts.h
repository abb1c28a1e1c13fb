#pragma once

#include <string>
#include <vector>

#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"

/// The pieces that the code-built effects are made of.
namespace Wexmoral::TwoD::EffectParts {

/// White that is brighter than white above 1.
constexpr Color White(float brightness, float alpha) {
    return {brightness, brightness, brightness, alpha};
}

/// A round-ended neon line on a new child, with local points. Fewer cap vertices round its ends less.
LineRenderer& CreateLine(SceneObject& parent, std::string name, int sortingOrder, int capVertices = 3);
/// The same, closed.
LineRenderer& CreateRing(SceneObject& parent, std::string name, int sortingOrder, int capVertices = 3);
/// Lays a ring on an ellipse about its origin.
void SetRing(LineRenderer& ring, int segments, Vec2 radii, float width, Color color);

struct SparkLook {
    std::size_t maxParticles;
    int sortingOrder;
    Curve alpha;
    Curve size;
    // Sparks with a length are stretched along their velocity.
    float lengthScale = 0;
    float velocityScale = 0;
};

/// An empty system in unscaled time on a new child, for sparks emitted by hand.
ParticleSystem& CreateSparks(SceneObject& parent, std::string name, const SparkLook& look);

} // namespace Wexmoral::TwoD::EffectParts
