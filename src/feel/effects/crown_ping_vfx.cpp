/*
 * Builds a ring and four short lines as children once, then animates the whole ping by scaling its
 * object and recolouring the lines. Initialize has to create the lines before its first call to
 * Show, because Show finds them by walking the children and keeps no list. Radius and slash length
 * are read only in Initialize, while lifetime and line width are read on each frame.
 */
#include "feel/effects/crown_ping_vfx.h"

#include "engine/math/polygon.h"
#include "engine/scene/time.h"
#include "feel/effects/effect_parts.h"

namespace Wexmoral::TwoD {
namespace {

constexpr int RingOrder = 14, SlashOrder = 15;
constexpr int RingSegments = 23;
constexpr int CapVertices = 2;

struct Slash {
    const char* name;
    float angle; ///< from the way back along the hit
    float length;
};

constexpr Slash Slashes[] = {
    {"PingSlashA", 0, 1}, {"PingSlashB", 180, 0.56f}, {"PingSlashC", 90, 0.45f}, {"PingSlashD", -90, 0.45f}};

/// In the plain sprite material, so that the ping shows the crown's own gold rather than a glow.
LineRenderer& CreatePingLine(SceneObject& parent, std::string name, int sortingOrder) {
    LineRenderer& line = EffectParts::CreateLine(parent, std::move(name), sortingOrder, CapVertices);
    line.material = nullptr;
    return line;
}

} // namespace

void CrownPingVfx2D::Initialize(Color color, Vec2 hitDirection) {
    baseColor = color;
    startTime = Time::UnscaledNow();

    // Open, so that its colour runs round from start to end.
    LineRenderer& ring = CreatePingLine(Object(), "PingRing", RingOrder);
    ring.points = CirclePath(ringRadius, RingSegments);
    ring.points.push_back(ring.points.front());

    // A hit without a direction counts as going right, so the longest slash then points left.
    const Vec2 back = -hitDirection.DirectionOr(Vec2::Right);
    for (const Slash& slash : Slashes) {
        // Slash B, at 180 degrees and 0.56, points on along the hit and is 0.56 * 0.34 = 0.19
        // units long.
        const Vec2 tip = back.Rotated(slash.angle) * (slash.length * sparkLength);
        CreatePingLine(Object(), slash.name, SlashOrder).points = {Vec2::Zero, tip};
    }
    Show(0);
}

void CrownPingVfx2D::OnCreate() {
    startTime = Time::UnscaledNow();
}

void CrownPingVfx2D::OnUpdate() {
    const float elapsed = Time::UnscaledSince(startTime);
    // The floor keeps a zero lifetime from dividing by zero; such a ping is destroyed in this same
    // update.
    Show(Clamp01(elapsed / std::max(lifetime, 0.01f)));
    if (elapsed >= lifetime) Object().Destroy();
}

void CrownPingVfx2D::Show(float progress) {
    Object().SetLocalScale(Lerp(0.65f, 1.35f, SmoothStep(progress)));
    const float alpha = 1 - progress;
    for (LineRenderer* line : Object().GetAllInChildren<LineRenderer>()) {
        line->SetColor(Lerp(baseColor, Color::White, 0.55f).WithAlpha(alpha), baseColor.WithAlpha(0.2f * alpha));
        line->SetWidth(lineWidth * (1 - 0.75f * progress));
    }
}

} // namespace Wexmoral::TwoD
