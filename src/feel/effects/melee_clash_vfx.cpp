/*
 * Shows a clash as a core flash, two rings, eight rays and a spark burst, all laid out from one
 * progress value that runs from 0 to 1 over the lifetime. The object itself is not rotated; the
 * clash axis is kept as an angle and added to rays and sparks. Spawn sets position, axis and start
 * time first, since building and drawing depend on them, and it creates the lines before the first
 * Show calls use them.
 */
#include "feel/effects/melee_clash_vfx.h"

#include <fmt/core.h>

#include "engine/math/random.h"
#include "engine/scene/time.h"
#include "feel/effects/effect_parts.h"

namespace Wexmoral::TwoD {
namespace {

using EffectParts::SetRing;
using EffectParts::White;

// Back to front: the rings lie under the core, and the rays and sparks over it.
constexpr int InnerRingOrder = 17, OuterRingOrder = 18, CoreOrder = 19, RayOrder = 20, SparkOrder = 21;
constexpr float CoreFlashDuration = 0.13f;
constexpr int RingSegments = 36;
constexpr int SparkCount = 24;

} // namespace

MeleeClashVfx2D& MeleeClashVfx2D::Spawn(Vec2 point, Vec2 clashAxis) {
    auto& clash = SceneObject::Create("MeleeBladeClashVFX").Add<MeleeClashVfx2D>();
    clash.Object().SetPosition(point);
    // Blades without a clear axis, given as a zero vector, count as clashing along x.
    clash.axisAngle = clashAxis.DirectionOr(Vec2::Right).Angle();
    clash.startedAt = Time::UnscaledNow();
    clash.BuildLines();
    clash.EmitSparks();
    clash.ShowRings(0);
    clash.ShowRays(0);
    return clash;
}

void MeleeClashVfx2D::OnUpdate() {
    const float progress = Time::UnscaledSince(startedAt) / Lifetime;
    // Leaves before drawing, so the Show methods get a progress below 1 and need no clamp for it.
    if (progress >= 1) return Object().Destroy();
    ShowRings(progress);
    ShowRays(progress);
}

void MeleeClashVfx2D::BuildLines() {
    core = EffectParts::CreateRing(Object(), "ClashCore", CoreOrder);
    outerRing = EffectParts::CreateRing(Object(), "ClashRingOuter", OuterRingOrder);
    innerRing = EffectParts::CreateRing(Object(), "ClashRingInner", InnerRingOrder);
    for (int i = 0; i < RayCount; ++i)
        rays[i] = EffectParts::CreateLine(Object(), fmt::format("ClashRay_{:02}", i), RayOrder);
}

void MeleeClashVfx2D::EmitSparks() {
    // The limit of 32 has to stay at or above SparkCount.
    const EffectParts::SparkLook look{.maxParticles = 32,
                                      .sortingOrder = SparkOrder,
                                      .alpha = {{0, 1}, {0.35f, 0.9f}, {1, 0}},
                                      .size = {{0, 1}, {0.55f, 0.72f}, {1, 0.05f}},
                                      .lengthScale = 0.62f,
                                      .velocityScale = 0.1f};
    ParticleSystem& sparks = EffectParts::CreateSparks(Object(), "ClashSparks", look);
    sparks.gravityModifier = 0.08f;
    for (int i = 0; i < SparkCount; ++i) {
        // Each third spark is drawn 42% of the way to the clash axis, which thickens the burst
        // there. With the axis at 0, spark 6 moves from 90 to 52.2 degrees before its jitter.
        const float pullToAxis = i % 3 == 0 ? 0.42f : 0;
        const float angle = Lerp(360.0f * i / SparkCount, axisAngle, pullToAxis) + Random::Range(-7, 7);
        sparks.Emit({.position = Object().Position(),
                     .velocity = Vec2::FromAngle(angle) * Random::Range(3.2f, 6.2f),
                     .lifetime = Random::Range(0.2f, 0.36f),
                     .size = Vec2::Splat(Random::Range(0.035f, 0.085f))});
    }
}

void MeleeClashVfx2D::ShowRings(float progress) {
    // Turns progress back into seconds, as the flash has a duration of its own: it is over at 0.13
    // / 0.42, about 31% of the effect, and the clamp then holds it at alpha 0.
    const float flash = Clamp01(progress * Lifetime / CoreFlashDuration);
    SetRing(*core, RingSegments, Vec2::Splat(Lerp(0.1f, 0.42f, SmoothStep(flash))), Lerp(0.15f, 0.025f, flash),
            White(2.4f, 1 - SmoothStep(flash)));

    const float eased = SmoothStep(progress);
    // The radius eases while the width shrinks evenly, so the ring is already thinning before it
    // has opened far.
    SetRing(*outerRing, RingSegments, Vec2::Splat(Lerp(0.14f, 1.02f, eased)), Lerp(0.095f, 0.018f, progress),
            White(2.05f, 0.85f * (1 - eased)));

    // The inner ring runs on its own progress, which starts 8% into the effect, about 0.034
    // seconds after the outer ring.
    const float late = InverseLerp(0.08f, 1, progress);
    SetRing(*innerRing, RingSegments, Vec2::Splat(Lerp(0.1f, 0.78f, SmoothStep(late))), Lerp(0.065f, 0.012f, late),
            White(1.55f, 0.82f * (1 - late)));
}

void MeleeClashVfx2D::ShowRays(float progress) {
    const float inner = Lerp(0.03f, 0.17f, progress);
    // The tips draw in while the inner ends move out, so the rays shorten from both sides. Even a
    // minor ray keeps some length: at the end it runs from 0.17 to 0.46 * 0.62 = 0.285.
    const float reach = Lerp(1, 0.46f, SmoothStep(progress));
    // The rays do not fade out fully; at 0.32 they go when the object is destroyed.
    const float alpha = Lerp(1, 0.32f, SmoothStep(progress));
    for (int i = 0; i < RayCount; ++i) {
        const bool major = i % 2 == 0;
        // Rays are 45 degrees apart, and the 6 degree shifts make the gaps 57 and 33 by turns. Ray
        // 0 lies 6 degrees off the clash axis.
        const Vec2 direction = Vec2::FromAngle(axisAngle + 360.0f * i / RayCount + (major ? -6 : 6));
        const Color color = major ? White(2.2f, alpha) : White(1.75f, 0.9f * alpha);
        rays[i]->points = {direction * inner, direction * (reach * (major ? 0.95f : 0.62f))};
        // The tip is transparent and nearly without width, so that the ray tapers off instead of
        // ending in a blunt edge.
        rays[i]->SetColor(color, color.WithAlpha(0));
        rays[i]->SetWidth(Lerp(0.075f, 0.018f, progress), 0.008f);
    }
}

} // namespace Wexmoral::TwoD
