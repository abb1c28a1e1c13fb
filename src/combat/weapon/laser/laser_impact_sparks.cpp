/*
 * Builds a burst of one bloom dot and a fan of spark lines, then animates it until it destroys its
 * own object. Spawn draws each spark's direction, length and speed once; after that Show derives
 * the whole picture from progress, so no motion accumulates between frames.
 */
#include "combat/weapon/laser/laser_impact_sparks.h"

#include "engine/math/random.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float Lifetime = 0.18f;
constexpr float HalfSpread = 82;
constexpr int BloomOrder = 11;
constexpr int SparkOrder = 12;

} // namespace

void LaserImpactSparks2D::Spawn(Vec2 position, Vec2 direction, const LaserColorPalette& palette) {
    SceneObject& root = SceneObject::Create("LaserImpactSparks2D");
    root.SetPosition(position);
    auto& effect = root.Add<LaserImpactSparks2D>();
    effect.palette = palette;
    effect.startedAt = Time::UnscaledNow();
    effect.bloom = LaserLook::CreateDot(root, "LaserImpactBloom", BloomOrder);
    for (Spark& spark : effect.sparks) {
        spark.line = LaserLook::CreateLine(root, "LaserSpark", SparkOrder, LaserLineStyle::Spark);
        // A direction without length falls back to right, so that the fan still has a middle to
        // spread around.
        spark.direction = direction.DirectionOr(Vec2::Right).Rotated(Random::Range(-HalfSpread, HalfSpread));
        spark.length = Random::Range(0.06f, 0.24f);
        spark.speed = Random::Range(0.55f, 1.6f);
    }
    // Poses the burst at once; its renderers start hidden and would otherwise wait for the first
    // OnUpdate.
    effect.Show(0);
}

void LaserImpactSparks2D::OnUpdate() {
    const float progress = Time::UnscaledSince(startedAt) / Lifetime;
    if (progress >= 1) return Object().Destroy();
    Show(progress);
}

void LaserImpactSparks2D::Show(float progress) const {
    const Vec2 position = Object().Position();
    const float fade = 1 - SmoothStep(progress);
    LaserLook::SetDot(*bloom, position, Lerp(0.24f, 0.04f, progress), palette.core.WithAlpha(0.46f * fade));

    // Fast at first: at progress 0.1 the flight is already about 0.21, half of its final 0.42.
    const float flight = 0.42f * (1 - std::exp(-7 * progress));
    const Color color = Lerp(palette.impact, palette.core, Lerp(0.48f, 0.62f, fade)).WithAlpha(0.72f * fade);
    for (const Spark& spark : sparks) {
        const Vec2 head = position + spark.direction * (spark.speed * flight);
        const Vec2 tail = head - spark.direction * (spark.length * Lerp(0.3f, 1, fade));
        LaserLook::SetLine(*spark.line, tail, head, Lerp(0.018f, 0.004f, progress), color);
    }
}

} // namespace Wexmoral::TwoD
