/*
 * Shows a brief pressure wave in front of a gun as one sprite that fades out. The picture is
 * painted pixel by pixel for a cone one unit long and cached by half angle; Emit scales it to the
 * shot's range. OnUpdate then fades it on unscaled time and destroys its object.
 */
#include "combat/weapon/repulsor_pressure_cue.h"

#include <fmt/core.h>

#include "engine/content/content.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {
namespace {

constexpr int PixelsPerUnit = 128;
constexpr int SortingOrder = 14;
constexpr float Lifetime = 0.18f;
constexpr float StrongPhaseDuration = 0.05f;
constexpr float ResidualPeakEnvelope = 0.14f;
constexpr float ConeEdgeFeatherDegrees = 3;
/// The square root of e, with which each ring peaks at its arc's weight.
constexpr float PressurePairNormalization = 1.6487213f;
constexpr Color BrightColor{1, 1, 1, 0.36f};
constexpr Color DarkColor{0.025f, 0.03f, 0.035f, 0.22f};

struct Arc {
    float radius, width, weight;
};
constexpr Arc Arcs[] = {{0.22f, 0.012f, 0.62f}, {0.47f, 0.014f, 0.76f}, {0.72f, 0.015f, 0.9f}, {0.94f, 0.013f, 1}};

SpritePtr PressureSprite(float halfAngle) {
    // Clamped before the name is built, so angles that clamp alike share one cached picture.
    halfAngle = Clamp(halfAngle, 1, 89);
    const std::string name = fmt::format("RepulsorPressureCue_{}deg_", halfAngle);
    return Content::Get().Cached<const Sprite>(name, [&] {
        const auto texture = std::make_shared<Texture>(name + "Texture", PixelsPerUnit, 2 * PixelsPerUnit);
        texture->filter = TextureFilter::Bilinear;
        for (int y = 0; y < texture->Height(); ++y) {
            for (int x = 0; x < texture->Width(); ++x) {
                // The centre of the pixel, measured from the middle of the left edge, where the
                // sprite has its pivot.
                const Vec2 pixel = Vec2{static_cast<float>(x), static_cast<float>(y - PixelsPerUnit)} + Vec2::Half;
                texture->EditRow(y)[x] =
                    Pixel::From(RepulsorPressureCue2D::SamplePressureColor(pixel / PixelsPerUnit, halfAngle));
            }
        }
        return Sprite::Create(name + "Sprite", texture, PixelsPerUnit, {0, 0.5f});
    });
}

} // namespace

void RepulsorPressureCue2D::Prewarm(float halfAngle) {
    PressureSprite(halfAngle);
}

RepulsorPressureCue2D* RepulsorPressureCue2D::Emit(Vec2 origin, Vec2 direction, float range, float halfAngle) {
    if (range <= 0 || !direction.IsDirection()) return nullptr;
    SceneObject& cue = SceneObject::Create("RepulsorPressureCue2D");
    cue.SetPose(origin, direction.Angle());
    cue.SetLocalScale(std::max(range, 0.01f));
    cue.CreateChild("PressureField").Add<SpriteRenderer>(PressureSprite(halfAngle), SortingOrder);
    return &cue.Add<RepulsorPressureCue2D>();
}

float RepulsorPressureCue2D::EvaluateEnvelope(float age) {
    // Age 0.025 gives 0.57, and age 0.05 gives 0.14, where the two branches meet. Age 0.115 gives
    // 0.07.
    if (age <= StrongPhaseDuration) return Lerp(1, ResidualPeakEnvelope, SmoothStep(age / StrongPhaseDuration));
    return Lerp(ResidualPeakEnvelope, 0, SmoothStep(InverseLerp(StrongPhaseDuration, Lifetime, age)));
}

Color RepulsorPressureCue2D::SamplePressureColor(Vec2 point, float halfAngle) {
    const float insideEdge = halfAngle - std::abs(point.Angle());
    if (point.Length() > 1 || point.x <= 0 || insideEdge <= 0) return Color::Clear;

    // Each arc is a bright ring just inside its radius and a dark one just outside.
    float strongest = 0;
    for (const Arc& arc : Arcs) {
        const float across = (point.Length() - arc.radius) / arc.width;
        // The slope of a bell curve, positive inside the radius and largest one width away from
        // it. For the second arc at distance 0.456, across is -1 and the result is +0.76.
        const float pressure = -arc.weight * PressurePairNormalization * across * std::exp(-Square(across) / 2);
        // The strongest arc wins instead of a sum, so a bright ring and a dark one cannot cancel
        // out.
        if (std::abs(pressure) > std::abs(strongest)) strongest = pressure;
    }
    // Softens the cone's sides: 1.5 degrees inside the edge the strength is halved, and from 3
    // degrees it is full.
    const float strength = Clamp01(std::abs(strongest) * SmoothStep(insideEdge / ConeEdgeFeatherDegrees));
    return (strongest >= 0 ? BrightColor : DarkColor).Faded(strength);
}

void RepulsorPressureCue2D::OnUpdate() {
    elapsed += Time::UnscaledDelta();
    Object().GetInChildren<SpriteRenderer>()->color = Color::White.WithAlpha(EvaluateEnvelope(elapsed));
    // The envelope has reached 0 by now, so the removal does not show.
    if (elapsed >= Lifetime) Object().Destroy();
}

} // namespace Wexmoral::TwoD
