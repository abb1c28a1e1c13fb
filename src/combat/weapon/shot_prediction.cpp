/*
 * Predicts whether a shot would reach a living opponent and may start slow motion because of it.
 * Each direction of the shot is tested with a box cast for projectiles or with the laser's own
 * cast. The casts see the scene as it is now, so later movement is not foreseen. The average speed
 * sets how far a projectile is followed.
 */
#include "combat/weapon/shot_prediction.h"

#include "arena/mechanics/bumper.h"
#include "arena/mechanics/destructible_cover.h"
#include "arena/mechanics/map_overload_screen.h"
#include "combat/attachments/attachment_instance.h"
#include "combat/attachments/powerup_pickup.h"
#include "combat/fighter/health.h"
#include "combat/projectiles/bullet.h"
#include "combat/projectiles/shootable_crown.h"
#include "combat/weapon/gun_brain.h"
#include "combat/weapon/laser/laser_hits.h"
#include "combat/weapon/shooter.h"
#include "combat/weapon/shot.h"
#include "combat/weapon/weapon.h"
#include "engine/math/random.h"
#include "feel/time/slow_motion.h"

namespace Wexmoral::TwoD::ShotPrediction {
namespace {

constexpr int PredictedHitSlowMotionChanceDenominator = 3;
constexpr float PulseScale = 0.08f;
constexpr float PulseEnterSeconds = 0.008f;
constexpr float PulseHoldSeconds = 0.46f;
constexpr float PulseRecoverSeconds = 0.035f;

// Gives a hitbox with a zero side some thickness for the box cast.
constexpr Vec2 MinCastSize{0.001f, 0.001f};

bool IsLivingFighter(const Collider& collider) {
    const auto* health = collider.Object().GetInParents<Health2D>();
    return health && !health->IsDead();
}

// The order matters: shooter, allies and other projectiles are let through first. Attachments and
// fighters then stop a shot even if their colliders are triggers, and pickups and crowns decide
// for themselves. Of the rest, a trigger stops it only on destructible cover or a bumper.
bool StopsProjectile(const SceneObject& owner, const Collider& collider) {
    const SceneObject& object = collider.Object();
    if (IsPassedByShots(owner, collider) || object.GetInParents<MapOverloadScreen2D>()) return false;
    if (object.GetInParents<AttachmentInstance2D>() || object.GetInParents<Health2D>()) return true;
    if (const auto* pickup = object.GetInParents<PowerupPickup2D>()) return pickup->IsProjectileHitCollider(collider);
    if (const auto* crown = object.GetInParents<ShootableCrown>()) return crown->CanBeHitBy(&owner);
    return !collider.isTrigger || object.GetInParents<DestructibleCover2D>() || object.GetInParents<Bumper2D>();
}

bool ProjectileCouldHit(const SceneObject& owner, const Shot& shot, Vec2 size) {
    const Vec2 start = shot.origin + shot.direction * MuzzleClearance;
    const float reach = AverageProjectileSpeed(shot) * shot.stats.bulletLifetime;
    // The first collider that stops the projectile settles the answer, so this relies on hits
    // coming nearest first. A wall in front of a fighter gives false.
    for (const CastHit& hit : Physics::BoxCast(start, size, shot.direction.Angle(), shot.direction, reach)) {
        if (!StopsProjectile(owner, *hit.collider)) continue;
        const auto* attachment = hit.collider->Object().GetInParents<AttachmentInstance2D>();
        // An attachment counts as its fighter only while mounted.
        return (!attachment || attachment->IsMounted()) && IsLivingFighter(*hit.collider);
    }
    return false;
}

bool LaserCouldHit(const SceneObject& owner, const Shot& shot) {
    const std::vector<CastHit> hits = CastLaser(owner, shot);
    // One living fighter anywhere among the hits is enough; what ends the beam is left to
    // CastLaser.
    return std::any_of(hits.begin(), hits.end(), [](const CastHit& hit) { return IsLivingFighter(*hit.collider); });
}

} // namespace

void TryTriggerPredictedHitSlowMotion(const Weapon2D& weapon, const Shot& shot) {
    // Guns steered by a GunBrain get no pulse.
    if (weapon.Object().GetInParents<GunBrain>()) return;
    const bool forced = SlowMotion2D::DebugForceEveryPlayerShot();
    // Forcing skips both the casts and the dice. Otherwise a random number is drawn only after a
    // possible hit is found.
    if (forced ||
        (CouldHitLivingOpponent(weapon, shot) && Random::Int(0, PredictedHitSlowMotionChanceDenominator) == 0))
        SlowMotion2D::Pulse(PulseScale, PulseHoldSeconds, PulseRecoverSeconds, SlowMotion2D::PlayerShotSource,
                            PulseEnterSeconds, forced);
}

bool CouldHitLivingOpponent(const Weapon2D& weapon, const Shot& shot) {
    const Vec2 size = shot.laser ? Vec2::Zero : Max(weapon.bulletShape.hitboxSize, MinCastSize);
    // The copy changes nothing but the direction, so every pellet is cast from the same origin
    // with the same speed and lifetime.
    Shot pellet = shot;
    for (const Vec2 direction : shot.Directions()) {
        pellet.direction = direction;
        if (shot.laser ? LaserCouldHit(weapon.Object(), pellet) : ProjectileCouldHit(weapon.Object(), pellet, size))
            return true;
    }
    return false;
}

float AverageProjectileSpeed(const Shot& shot) {
    const float speed = shot.speed * Bullet2D::ProjectileSpeedMultiplier;
    // Afterburn changes speed in flight, so its average depends on the lifetime; multiplied by
    // that lifetime it gives the reach of the cast.
    if (shot.behavior == BulletBehavior2D::Afterburn)
        return speed * Bullet2D::AfterburnAverageSpeedMultiplier(shot.stats.bulletLifetime);
    return shot.IsHeavyCore() ? speed * Bullet2D::HeavyCoreSpeedMultiplier : speed;
}

} // namespace Wexmoral::TwoD::ShotPrediction
