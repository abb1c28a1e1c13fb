/*
 * Handles projectiles that enter the curtain's trigger by boosting those that go its way and
 * reflecting the others. A contact that changes a projectile records where, when and in which
 * colour a pulse starts, and the frame update draws it over a constant shimmer. Switching the map
 * off disables the trigger, cancels the pulse and restores the colours.
 */
#include "arena/mechanics/map_bullet_curtain.h"

#include "arena/mechanics/map_targets.h"
#include "arena/mechanics/travelling_pulse.h"
#include "combat/projectiles/bullet.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {

namespace {

constexpr float ContactPulseDuration = 0.28f;
constexpr float ContactPulseTravel = 2.2f;
constexpr float BandWidth = 0.75f;
constexpr float LongPieceWidth = 1.5f;

} // namespace

bool MapBulletCurtain2D::TryHandleBulletContact(Bullet2D& bullet) {
    if (!IsMapActive()) return false;

    // Decided before the projectile is touched, because a reflection changes the direction this
    // depends on; the pulse colour below reuses the answer.
    const bool reflects = WouldReflect(bullet);
    const bool changed = reflects ? bullet.TryMapReflect(AllowedDirection(), InstanceId(), reflectedSpeedMultiplier)
                                  : bullet.TryMapAccelerate(InstanceId(), boostMultiplier);
    if (changed) {
        pulseLocalX = Object().InverseTransformPoint(bullet.Position()).x;
        pulseStartedAt = Time::UnscaledNow();
        pulseColor = reflects ? reflectedColor : boostedColor;
    }
    return true;
}

bool MapBulletCurtain2D::WouldReflect(const Bullet2D& bullet) const {
    // A projectile that moves exactly along the curtain gives 0 and is boosted, not reflected.
    return IsMapActive() && Dot(bullet.Direction(), AllowedDirection()) < 0;
}

void MapBulletCurtain2D::OnMapActiveChanged(bool active) {
    triggerCollider->SetEnabled(active);
    if (active) return;
    // A start infinitely long ago clamps progress to 1 and fade to 0, so no pulse is drawn.
    pulseStartedAt = -Infinity;
    RestoreColors(visualRenderers);
}

void MapBulletCurtain2D::OnUpdate() {
    const float shimmer = 0.06f + 0.08f * Wave01(4.4 * Time::Now());
    const float progress = Clamp01(Time::UnscaledSince(pulseStartedAt) / ContactPulseDuration);
    const float fade = 1 - SmoothStep(progress);
    for (const TintedSprite& sprite : visualRenderers) {
        const auto distance =
            DistanceToPulse(Object(), *sprite.renderer, pulseLocalX, ContactPulseTravel * progress, LongPieceWidth);
        // A piece 0.3 from the pulse gets 1 - 0.3 / 0.75 = 0.6; one without a distance gets a
        // faint 0.1.
        const float band = distance ? 1 - Clamp01(*distance / BandWidth) : 0.1f;
        sprite.renderer->color = Lerp(Lerp(sprite.baseColor, boostedColor, shimmer), pulseColor, band * fade * 0.72f);
    }
}

void MapBulletCurtain2D::OnTriggerEnter(const Contact& contact) {
    if (Bullet2D* bullet = BulletOf(contact.other)) TryHandleBulletContact(*bullet);
}

Vec2 MapBulletCurtain2D::AllowedDirection() const {
    return allowedLocalDirection.Rotated(Object().Rotation()).DirectionOr(Vec2::Up);
}

} // namespace Wexmoral::TwoD
