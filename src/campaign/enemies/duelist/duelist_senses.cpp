/*
 * Works out what threatens the gun, what a shot would meet first, and which pushes keep it inside
 * the arena. Threats and lines of fire are queried from physics at each call, while the arena
 * bounds are chosen once at construction and the nearest pickup is kept between timed scans. Tests
 * for shooting a pickup or a projectile go through CanHit, which checks the barrel's angle before
 * it casts a ray. The movement tests share ToCenter and SafeHalfSize, so a gun without arena
 * bounds still gets an answer from them.
 */
#include "campaign/enemies/duelist/duelist_senses.h"

#include "arena/bounds/arena_bounds.h"
#include "arena/mechanics/destructible_cover.h"
#include "arena/mechanics/map_overload_screen.h"
#include "campaign/enemies/enemy_geometry.h"
#include "campaign/enemies/nearest_component.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/attachments/powerup_pickup.h"
#include "combat/fighter/combat_duel_filter.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/gun_player.h"
#include "combat/projectiles/bullet.h"
#include "combat/projectiles/bullet_danger_slow_zone.h"
#include "combat/weapon/weapon.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float ThreatScanRadius = 6;
constexpr float ThreatPredictionHorizon = 1.1f;
constexpr float ThreatClearance = 0.82f;
constexpr float ThreatTieSeconds = 0.02f;
constexpr float DeadCenterMiss = 0.1f;
constexpr float LeastThreatSpeed = 0.1f;

// A cosine, which allows about 9 degrees between the barrel and the object.
constexpr float PreciseShotAlignment = 0.988f; ///< for pickups and projectiles
constexpr float RayOvershoot = 0.2f;
constexpr float ShortestLine = 0.001f;
constexpr float PickupScanInterval = 0.2f;

constexpr float WallMargin = 1.1f;
constexpr float LeastInwardAlignment = 0.1f;

} // namespace

Vec2 ThreatVelocity(const Bullet2D& bullet) {
    // The least speed keeps a stopped projectile's velocity from being zero, which would leave it
    // without a heading.
    return bullet.Direction() * std::max(bullet.CurrentSpeed(), LeastThreatSpeed);
}

DuelistSenses::DuelistSenses(const GunPlayer2D& owner) : gun(owner) {
    arenaBounds = FindNearest<ArenaBounds2D>([&](const ArenaBounds2D& bounds) {
        return bounds.IsActiveAndEnabled() ? Distance(bounds.Center(), gun.Body().Position()) : Infinity;
    });
}

// Threats

bool DuelistSenses::IsHostile(const Bullet2D& bullet, ThreatScan scan) const {
    return !bullet.IsOwnedBy(&gun.Object()) && CombatTeam2D::AreOpponents(bullet.OwnerTeamId(), gun.TeamId()) &&
           (scan == ThreatScan::Plain || CombatDuelFilter2D::Allows(bullet.OwnerTeamId(), gun.TeamId()));
}

// Finds when each hostile projectile passes nearest to the gun, taking both velocities as
// constant.
std::optional<DuelistSenses::Threat> DuelistSenses::FindIncomingThreat(ThreatScan scan) const {
    const RigidBody& body = gun.Body();
    // Subtracting the gun's velocity gives the approach as seen from the gun; a plain scan treats
    // the gun as standing still.
    const Vec2 ownVelocity = scan == ThreatScan::Keen ? body.velocity : Vec2::Zero;
    std::optional<Threat> threat;
    float bestTime = Infinity, bestMiss = Infinity;

    for (const Collider* near :
         Physics::OverlapCircle(body.Position(), ThreatScanRadius, {.layerMask = Bullet2D::ProjectileLayerMask})) {
        const auto* bullet = near->Object().GetInParents<Bullet2D>();
        if (!bullet || !IsHostile(*bullet, scan)) continue;
        const Vec2 velocity = ThreatVelocity(*bullet) - ownVelocity;
        if (!IsHeading(velocity)) continue;

        const Vec2 offset = body.WorldCenterOfMass() - bullet->Position();
        // With an offset of (3, 0.5) and a velocity of (10, 0), the time is 30 / 100 = 0.3
        // seconds, the way out is (0, 0.5) and the miss is 0.5, inside the clearance of 0.82.
        const float time = Dot(velocity, offset) / velocity.LengthSquared();
        const Vec2 wayOut = offset - velocity * time;
        const float miss = wayOut.Length();
        // A negative time means that the projectile has already passed its nearest point.
        if (time < 0 || time > ThreatPredictionHorizon || miss > ThreatClearance) continue;
        // Passes at 0.30 and 0.31 seconds are tied, so a miss of 0.2 beats one of 0.5. The first
        // candidate gets in because the best time starts at infinity.
        const bool tied = std::abs(time - bestTime) <= ThreatTieSeconds;
        if (tied ? miss >= bestMiss : time > bestTime) continue;

        // The way out points from the projectile's path to the gun. Near a dead-centre hit it is
        // too short to divide by or to trust as a direction, so the gun sidesteps towards the
        // centre instead.
        threat = {bullet, miss > DeadCenterMiss ? wayOut / miss : PreferredPerpendicular(bullet->Direction())};
        bestTime = time;
        bestMiss = miss;
    }
    return threat;
}

// Lines of fire

bool DuelistSenses::LetsShotsThrough(const Collider& collider, const SceneObject& expected) const {
    const SceneObject& object = collider.Object();
    if (object.IsUnder(gun.Object()) || !CombatTeam2D::CanHarm(gun.TeamId(), &object)) return true;
    if (object.GetInParents<BulletDangerSlowZone2D>() || object.GetInParents<MapOverloadScreen2D>()) return true;
    // Asked before the trigger rule below, so a pickup's hit collider stops the shot even if it is
    // a trigger.
    if (const auto* pickup = object.GetInParents<PowerupPickup2D>()) return !pickup->IsProjectileHitCollider(collider);
    return !object.IsUnder(expected) && (collider.isTrigger || object.GetInParents<Bullet2D>());
}

// The first hit that does not let shots through settles the answer, which relies on the hits
// coming nearest first.
bool DuelistSenses::HasClearLine(const SceneObject& expected, Vec2 offset, LineOptions options) const {
    if (offset.Length() <= ShortestLine) return false;
    for (const CastHit& hit : Physics::Raycast(gun.Weapon().MuzzlePosition(), offset, offset.Length() + RayOvershoot)) {
        if (LetsShotsThrough(*hit.collider, expected)) continue;
        const SceneObject& object = hit.collider->Object();
        // Cover counts as clear just when the shot is meant for the target; a pickup or projectile
        // behind it stays blocked.
        const bool breaksCover = target && &expected == &target->Object() && object.GetInParents<DestructibleCover2D>();
        return object.IsUnder(expected) || breaksCover || (options.anyPickup && object.GetInParents<PowerupPickup2D>());
    }
    return options.emptyPath;
}

bool DuelistSenses::CanHit(const SceneObject& object, Vec2 position, LineOptions options) const {
    const Vec2 offset = position - gun.Weapon().MuzzlePosition();
    return IsAligned(gun.Weapon().FireDirection(), offset, PreciseShotAlignment) &&
           HasClearLine(object, offset, options);
}

bool DuelistSenses::CanShootDown(const Bullet2D& bullet) const {
    // With neither option set, the ray has to meet the projectile itself.
    return CanHit(bullet.Object(), bullet.Position(), {});
}

// Pickups

void DuelistSenses::RefreshNearestPickup() {
    if (Time::Now() < nextPickupScanAt) return;
    nextPickupScanAt = Time::Now() + PickupScanInterval;
    nearestPickup = FindNearest<PowerupPickup2D>([&](const PowerupPickup2D& pickup) {
        return pickup.IsClaimed() ? Infinity : Distance(pickup.Object().Position(), gun.Body().Position());
    });
}

PowerupPickup2D* DuelistSenses::NearestPickup() const {
    // A pickup claimed since the last scan gives null until the next scan, not the second nearest.
    return nearestPickup && !nearestPickup->IsClaimed() ? nearestPickup.Get() : nullptr;
}

bool DuelistSenses::CanShootPickup(const PowerupPickup2D* pickup) const {
    // Repulsor charges rule out shooting at pickups, as does an inventory that cannot take one.
    // Another pickup in the way is accepted.
    return pickup && !pickup->IsClaimed() && gun.Object().Get<PowerupInventory2D>()->CanReceivePowerupPickups() &&
           !gun.Weapon().Charges().Has(PowerupType2D::Repulsor) &&
           CanHit(pickup->Object(), pickup->Object().Position(), {.anyPickup = true});
}

// The arena

Vec2 DuelistSenses::ToCenter() const {
    // Without arena bounds the world's origin stands in for the centre.
    return (arenaBounds ? arenaBounds->Center() : Vec2::Zero) - gun.Body().Position();
}

std::optional<Vec2> DuelistSenses::SafeHalfSize() const {
    if (!arenaBounds) return std::nullopt;
    // An arena 20 units wide gives 8.9 on that axis; one narrower than 2.2 gives 0, not a negative
    // size.
    return Max(arenaBounds->Size() / 2 - Vec2::Splat(WallMargin), Vec2::Zero);
}

Vec2 DuelistSenses::PreferredPerpendicular(Vec2 direction) const {
    const Vec2 across = HeadingOr(direction.Perpendicular(), Vec2::Up);
    // Of the two perpendiculars, takes the one that does not lead away from the centre.
    return Dot(across, ToCenter()) < 0 ? -across : across;
}

bool DuelistSenses::DoesMovementStayUseful(Vec2 push, Vec2 desired) const {
    const std::optional<Vec2> safe = SafeHalfSize();
    const Vec2 offset = -ToCenter();
    // Leaving here at the centre also keeps the last line from normalizing a vector of almost no
    // length.
    if (!safe || offset.Length() <= CenterRadius) return true;

    const auto leaves = [&](float Vec2::*axis) {
        // At an x offset of 9 with a safe half size of 8.9, a push to the right is refused and one
        // to the left goes on to the next test.
        return std::abs(offset.*axis) >= (*safe).*axis && Sign(push.*axis) == Sign(offset.*axis);
    };
    if (leaves(&Vec2::x) || leaves(&Vec2::y)) return false;
    return Dot(desired, push) > 0 || Dot(push, ToCenter().Normalized()) > LeastInwardAlignment;
}

} // namespace Wexmoral::TwoD
