/*
 * Deflects projectiles off whichever face of the rail they meet and answers each successful
 * deflection with a pulse that spreads from the point of contact. The start time doubles as the
 * sign that a pulse is running, so an idle rail does no work per frame. A new deflection restarts
 * the pulse, and switching the map off ends it.
 */
#include "arena/mechanics/map_bullet_deflector.h"

#include "arena/mechanics/map_targets.h"
#include "arena/mechanics/travelling_pulse.h"
#include "combat/projectiles/bullet.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {

bool MapBulletDeflector2D::TryDeflectBullet(Bullet2D& bullet) {
    if (!IsMapActive()) return false;

    const Vec2 up = Object().Up();
    // The normal has to face the projectile: one that moves along the rail's up axis gets -up, any
    // other gets up.
    if (!bullet.TryMapDeflect(Dot(up, bullet.Direction()) > 0 ? -up : up, InstanceId(), retainedSpeed)) return false;
    pulseLocalX = Object().InverseTransformPoint(bullet.Position()).x;
    pulseStartedAt = Time::UnscaledNow();
    return true;
}

BoxCollider& MapBulletDeflector2D::SurfaceCollider() const {
    return *surfaceCollider;
}

void MapBulletDeflector2D::OnMapActiveChanged(bool active) {
    surfaceCollider->SetEnabled(active);
    if (!active) EndPulse();
}

void MapBulletDeflector2D::OnUpdate() {
    if (!pulseStartedAt) return;
    const float progress = Time::UnscaledSince(*pulseStartedAt) / std::max(pulseDuration, 0.02f);
    // Ending the pulse restores the base colours, which the last tint would otherwise leave
    // slightly off.
    if (progress >= 1) return EndPulse();

    const float fade = 1 - SmoothStep(progress);
    const float width = std::max(pulseWidth, 0.1f);
    for (const TintedSprite& sprite : visualRenderers) {
        const auto distance = DistanceToPulse(Object(), *sprite.renderer, pulseLocalX, progress * width, pulseWidth);
        // With the default width the band reaches 0.55 * 1.65 = 0.9075; at half that distance the
        // strength is 0.025 + 0.975 * 0.25 = 0.27.
        const float band = distance ? 0.025f + 0.975f * Square(Clamp01(1 - *distance / (0.55f * width))) : 0.08f;
        sprite.Tint(pulseColor, fade * band * 0.78f);
    }
}

void MapBulletDeflector2D::OnTriggerEnter(const Contact& contact) {
    if (Bullet2D* bullet = BulletOf(contact.other)) TryDeflectBullet(*bullet);
}

void MapBulletDeflector2D::EndPulse() {
    pulseStartedAt.reset();
    RestoreColors(visualRenderers);
}

} // namespace Wexmoral::TwoD
