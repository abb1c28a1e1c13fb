/*
 * Adds a line renderer or a particle system to a new child of the given object and sets the
 * defaults that the effects share. The returned reference is for further changes by the caller,
 * such as another material or gravity.
 */
#include "feel/effects/effect_parts.h"

#include "engine/math/polygon.h"
#include "feel/effects/neon_materials.h"

namespace Wexmoral::TwoD::EffectParts {

LineRenderer& CreateLine(SceneObject& parent, std::string name, int sortingOrder, int capVertices) {
    auto& line = parent.CreateChild(std::move(name)).Add<LineRenderer>();
    line.material = NeonMaterials::Plain();
    line.sortingOrder = sortingOrder;
    // Local points let a line follow the parent's position, rotation and scale.
    line.worldSpace = false;
    line.capVertices = capVertices;
    return line;
}

LineRenderer& CreateRing(SceneObject& parent, std::string name, int sortingOrder, int capVertices) {
    LineRenderer& ring = CreateLine(parent, std::move(name), sortingOrder, capVertices);
    ring.loop = true;
    return ring;
}

void SetRing(LineRenderer& ring, int segments, Vec2 radii, float width, Color color) {
    // Starts from a unit circle on each call, so that an animated ring never builds on its
    // previous size. Radii of {0.5, 0.3} give an ellipse 1 wide and 0.6 high.
    ring.points = CirclePath(1, segments);
    for (Vec2& point : ring.points) point = point * radii;
    ring.SetWidth(width);
    ring.SetColor(color);
}

ParticleSystem& CreateSparks(SceneObject& parent, std::string name, const SparkLook& look) {
    auto& sparks = parent.CreateChild(std::move(name)).Add<ParticleSystem>();
    sparks.material = NeonMaterials::PlainSpark();
    sparks.sortingOrder = look.sortingOrder;
    sparks.maxParticles = look.maxParticles;
    sparks.unscaledTime = true;
    sparks.colorOverLifetime.alpha = look.alpha;
    sparks.sizeOverLifetime = look.size;
    sparks.sizeOverLifetime.smooth = true;
    // The length scale alone decides on stretching; a look with only a velocity scale stays
    // unstretched.
    sparks.stretched = look.lengthScale > 0;
    sparks.lengthScale = look.lengthScale;
    sparks.velocityScale = look.velocityScale;
    return sparks;
}

} // namespace Wexmoral::TwoD::EffectParts
