/*
 * Emits a single burst of sparks when spawned, then only waits to destroy its object. Spawn sets
 * the position and direction before EmitSparks, which reads both to place and aim each spark.
 */
#include "feel/effects/non_melee_impact_vfx.h"

#include "engine/math/random.h"
#include "engine/scene/time.h"
#include "feel/effects/effect_parts.h"

namespace Wexmoral::TwoD {
namespace {

constexpr int SparkCount = 12;
constexpr int SparkOrder = 21;
constexpr float SprayHalfAngle = 36;
constexpr float MaximumDirectionJitter = 3;

} // namespace

NonMeleeImpactVfx2D& NonMeleeImpactVfx2D::Spawn(Vec2 point, Vec2 sprayDirection) {
    auto& spray = SceneObject::Create("NonMeleeImpactVFX").Add<NonMeleeImpactVfx2D>();
    spray.Object().SetPosition(point);
    spray.direction = sprayDirection.DirectionOr(Vec2::Down);
    spray.startedAt = Time::UnscaledNow();
    spray.EmitSparks();
    return spray;
}

void NonMeleeImpactVfx2D::OnUpdate() {
    // No spark lives longer than 0.3 seconds, which equals Lifetime, so the object does not go
    // before its sparks have run out.
    if (Time::UnscaledSince(startedAt) >= Lifetime) Object().Destroy();
}

void NonMeleeImpactVfx2D::EmitSparks() {
    const EffectParts::SparkLook look{.maxParticles = 16,
                                      .sortingOrder = SparkOrder,
                                      .alpha = {{0, 1}, {0.34f, 0.82f}, {1, 0}},
                                      .size = {{0, 1}, {0.58f, 0.68f}, {1, 0.04f}},
                                      .lengthScale = 0.68f,
                                      .velocityScale = 0.12f};
    ParticleSystem& sparks = EffectParts::CreateSparks(Object(), "NonMeleeImpactSparks", look);
    for (int i = 0; i < SparkCount; ++i) {
        const float jitter = Random::Range(-MaximumDirectionJitter, MaximumDirectionJitter);
        // Spreads the sparks evenly from -36 to 36 degrees, about 6.5 apart: the first is at -36,
        // the last at 36. Jitter moves each by 3 at most, so neighbours never swap places.
        const Vec2 heading = direction.Rotated(Lerp(-SprayHalfAngle, SprayHalfAngle, i / (SparkCount - 1.0f)) + jitter);
        // A small sideways shift keeps the sparks from all starting on lines through one point.
        const Vec2 aside = direction.Perpendicular() * Random::Range(-0.025f, 0.025f);
        sparks.Emit({.position = Object().Position() + heading * Random::Range(0.005f, 0.025f) + aside,
                     .velocity = heading * Random::Range(3.8f, 6.8f),
                     .lifetime = Random::Range(0.18f, 0.3f),
                     .size = Vec2::Splat(Random::Range(0.035f, 0.075f))});
    }
}

} // namespace Wexmoral::TwoD
