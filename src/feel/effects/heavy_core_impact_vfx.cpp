/*
 * Builds a flash, three rings, twelve streaks and a spark burst around a hit, on an object turned
 * to the shot's direction. Because the lines have local points, their x axis is the line of the
 * shot. Sparks are emitted once, while OnUpdate lays out rings and streaks anew from the age
 * alone, so a skipped frame does no harm. A standard exception during the build removes the object
 * and gives the caller null.
 */
#include "feel/effects/heavy_core_impact_vfx.h"

#include "engine/base/log.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"
#include "feel/effects/effect_parts.h"

namespace Wexmoral::TwoD {
namespace {

using EffectParts::SetRing;
using EffectParts::White;

constexpr int RingOrder = 24, StreakOrder = 25, SparkOrder = 26;
constexpr int RingSegments = 64;
constexpr int CapVertices = 2;
constexpr int SparkCount = 48;
constexpr float FlashDuration = 0.14f, StreakDuration = 0.32f;

// The delay is in seconds after the hit. The growth is added to a starting radius of 0.16, so the
// first ring ends at 1.85.
struct RingShape {
    float delay;
    float growth;
    float squash; ///< along the incoming direction
    float startWidth;
};

// The third ring is narrowed to 0.48 along the shot, so it ends about 0.79 by 1.65 in radius and
// reads as a wave seen at a slant.
constexpr RingShape RingShapes[] = {{0, 1.69f, 1, 0.115f}, {0.055f, 1.26f, 1, 0.07f}, {0.11f, 1.49f, 0.48f, 0.07f}};

// Keeps a failure that recurs on each hit from filling the log. ResetStaticState allows one more
// warning.
bool initializationFailureReported = false;

/// Half of the sparks go all round, the rest forward and back along the shot.
float SparkAngle(int index) {
    // Spark 6 of the first 24 starts at 360 * 6 / 24 = 90 degrees. From 24 on, even sparks go
    // forward and odd ones back, at most 28 + 5 = 33 degrees off the line of the shot.
    constexpr int RoundCount = SparkCount / 2;
    const float angle =
        index < RoundCount ? 360.0f * index / RoundCount : 180.0f * (index % 2) + Random::Range(-28, 28);
    return angle + Random::Range(-5, 5);
}

} // namespace

HeavyCoreImpactVfx2D* HeavyCoreImpactVfx2D::Spawn(Vec2 point, Vec2 incomingDirection) {
    SceneObject& object = SceneObject::Create("HeavyCoreImpactVFX");
    // The pose must be set before Initialize, since the sparks take their position and directions
    // from the object.
    object.SetPose(point, incomingDirection.DirectionOr(Vec2::Right).Angle());
    try {
        auto& impact = object.Add<HeavyCoreImpactVfx2D>();
        impact.Initialize();
        return &impact;
    } catch (const std::exception& error) {
        // Removed at once, so that no update runs on an object whose lines were only partly
        // created.
        object.DestroyImmediately();
        // The exchange sets the flag and returns its old value, so only the first failure gets
        // through.
        if (!std::exchange(initializationFailureReported, true)) {
            Log::Warning("[HeavyCoreImpact] Visual initialization failed; damage remains active. {}", error.what());
        }
        return nullptr;
    }
}

void HeavyCoreImpactVfx2D::ResetStaticState() {
    initializationFailureReported = false;
}

void HeavyCoreImpactVfx2D::OnUpdate() {
    const float age = Time::UnscaledSince(startedAt);
    // Returns before drawing, so the rings are never laid out at or past the end of their life.
    if (age >= Lifetime) return Object().Destroy();
    ShowRings(age);
    ShowStreaks(age);
}

void HeavyCoreImpactVfx2D::Initialize() {
    startedAt = Time::UnscaledNow();
    flash = EffectParts::CreateRing(Object(), "HeavyCoreFlash", RingOrder, CapVertices);
    for (int i = 0; i < RingCount; ++i) {
        rings[i] = EffectParts::CreateRing(Object(), fmt::format("HeavyCoreRing_{}", i + 1), RingOrder, CapVertices);
    }
    for (int i = 0; i < RayCount; ++i) {
        streaks[i] =
            EffectParts::CreateLine(Object(), fmt::format("HeavyCoreStreak_{:02}", i), StreakOrder, CapVertices);
    }
    // The lines exist by now, which ShowRings and ShowStreaks need. Drawing age 0 here gives them
    // their shape before the first update.
    EmitSparks();
    ShowRings(0);
    ShowStreaks(0);
}

void HeavyCoreImpactVfx2D::EmitSparks() {
    const EffectParts::SparkLook look{.maxParticles = SparkCount,
                                      .sortingOrder = SparkOrder,
                                      .alpha = {{0, 1}, {0.3f, 0.9f}, {1, 0}},
                                      .size = {{0, 1}, {1, 0.05f}},
                                      .lengthScale = 0.7f,
                                      .velocityScale = 0.075f};
    ParticleSystem& sparks = EffectParts::CreateSparks(Object(), "HeavyCoreSparks", look);
    for (int i = 0; i < SparkCount; ++i) {
        // The object's right is the direction of the shot, so an angle of 0 is straight on and 180
        // straight back.
        const Vec2 direction = Object().Right().Rotated(SparkAngle(i));
        sparks.Emit({.position = Object().Position(),
                     .velocity = direction * Random::Range(3.8f, 7.4f),
                     .lifetime = Random::Range(0.28f, 0.56f),
                     .size = Vec2::Splat(Random::Range(0.025f, 0.075f))});
    }
}

void HeavyCoreImpactVfx2D::ShowRings(float age) {
    // Clamped, because the flash ends at 0.14 seconds while the object lives on to 0.62. From then
    // on its alpha is 0.
    const float flashed = Clamp01(age / FlashDuration);
    SetRing(*flash, RingSegments, Vec2{1.25f, 0.8f} * Lerp(0.08f, 0.42f, flashed), Lerp(0.24f, 0.015f, flashed),
            White(3, 1 - flashed));

    for (int i = 0; i < RingCount; ++i) {
        const RingShape& shape = RingShapes[i];
        const float progress = InverseLerp(shape.delay, Lifetime, age);
        // Fast at first, then slowing: at half progress 1 - 0.5^3 = 0.875 of the growth is done,
        // which puts the first ring at about 1.64.
        const float radius = 0.16f + shape.growth * (1 - std::pow(1 - progress, 3.0f));
        // A ring still waiting for its delay is laid out like the others but fully transparent, so
        // it does not show early.
        const float alpha = age < shape.delay ? 0 : 0.88f * (1 - SmoothStep(progress));
        SetRing(*rings[i], RingSegments, Vec2{shape.squash, 1} * radius, Lerp(shape.startWidth, 0.012f, progress),
                White(2.1f, alpha));
    }
}

void HeavyCoreImpactVfx2D::ShowStreaks(float age) {
    const float progress = Clamp01(age / StreakDuration);
    for (int i = 0; i < RayCount; ++i) {
        // The rays are 30 degrees apart, and the alternating 5 degrees turn the gaps into 40 and
        // 20 by turns, which looks less regular.
        const Vec2 direction = Vec2::FromAngle(360.0f * i / RayCount + (i % 2 == 0 ? -5 : 5));
        // Each third ray is a long one, ending at 1.18 * 1.9 = 2.24 units; the rest end at 1.36.
        const float outer = Lerp(0.72f, 1.18f, progress) * (i % 3 == 0 ? 1.9f : 1.15f);
        // The inner end catches up to 0.9 of the outer one, so a streak seems to fly outward and
        // shorten rather than merely fade.
        const float inner = Lerp(0.04f, 0.9f * outer, progress);
        const Vec2 bend = direction.Perpendicular() * (0.065f * (1 - progress));
        // The middle point, 58% of the way out, is pushed sideways for a slight curve that
        // straightens as progress reaches 1.
        streaks[i]->points = {direction * inner, direction * Lerp(inner, outer, 0.58f) + bend, direction * outer};
        streaks[i]->SetWidth(Lerp(0.105f, 0.008f, progress), 0);
        streaks[i]->SetColor(White(2.6f, 0.97f * (1 - SmoothStep(progress))), White(2, 0));
    }
}

} // namespace Wexmoral::TwoD
