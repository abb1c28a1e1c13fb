/*
 * Answers what would stop or turn a projectile, for clash prediction and for reflection. The two
 * path queries gather hits with a physics cast and pass each collider to one shared rule, which
 * weighs the shooter, the teams and the kind of map object. The reflection query works apart from
 * them: it finds the surface normal by collider shape and mirrors the projectile's direction in
 * it.
 */
#include "combat/projectiles/bullet_obstacles.h"

#include "arena/mechanics/bumper.h"
#include "arena/mechanics/destructible_cover.h"
#include "arena/mechanics/map_bullet_curtain.h"
#include "arena/mechanics/map_bullet_deflector.h"
#include "arena/mechanics/map_overload_screen.h"
#include "combat/attachments/attachment_instance.h"
#include "combat/attachments/powerup_pickup.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/health.h"
#include "combat/projectiles/bullet.h"
#include "combat/projectiles/shootable_crown.h"
#include "engine/physics/physics.h"

namespace Wexmoral::TwoD::BulletObstacles {
namespace {

// Leaves the projectile layers out, so neither the bullet itself nor another one counts as an
// obstacle.
constexpr QueryFilter PathFilter{.layerMask = ~Bullet2D::ProjectileLayerMask};
constexpr float NegligibleDistance = 1e-4f;

// The tests run from special to general, and the first that returns decides. Whatever belongs to
// the shooter or cannot be harmed by its team never stops the bullet.
bool IsClashStoppingCollider(const Collider& collider, const Bullet2D& bullet) {
    const SceneObject& object = collider.Object();
    const SceneObject* owner = bullet.Owner();
    if ((owner && object.IsUnder(*owner)) || !CombatTeam2D::CanHarm(bullet.OwnerTeamId(), &object)) return false;

    if (const auto* pickup = object.GetInParents<PowerupPickup2D>()) return pickup->IsProjectileHitCollider(collider);
    if (const auto* crown = object.GetInParents<ShootableCrown>()) return crown->CanBeHitBy(owner);
    const auto* attachment = object.GetInParents<AttachmentInstance2D>();
    // An attachment that does not block decides nothing: the tests below still judge the same
    // object, for instance by its health.
    if (attachment && attachment->CanBlockBulletFrom(owner)) return true;
    if (object.GetInParents<MapBulletDeflector2D>()) return bullet.RemainingMapDeflections() > 0;
    if (const auto* curtain = object.GetInParents<MapBulletCurtain2D>()) return curtain->WouldReflect(bullet);
    if (object.GetInParents<MapOverloadScreen2D>()) return false;
    if (object.GetInParents<DestructibleCover2D>() || object.GetInParents<Health2D>()) return true;
    if (object.GetInParents<Bumper2D>()) return bullet.RemainingBumperBounces() > 0;
    return !collider.isTrigger;
}

bool AnyStops(const std::vector<CastHit>& hits, const Bullet2D& bullet) {
    return std::ranges::any_of(hits,
                               [&](const CastHit& hit) { return IsClashStoppingCollider(*hit.collider, bullet); });
}

Vec2 FaceNormal(const BoxCollider& box, Vec2 point) {
    const SceneObject& object = box.Object();
    const Vec2 local = object.InverseTransformPoint(point) - box.Offset();
    // Dividing by the size compares how near the point is to each pair of faces, not raw
    // distances. On a 4 by 1 box, the local point (1.8, 0.5) gives 0.45 and 0.5, so the y face
    // wins although x is larger. The floor avoids division by zero.
    const Vec2 reach = Abs(local) / Max(box.Size(), Vec2::Splat(NegligibleDistance));
    const Vec2 face = reach.x > reach.y ? Vec2{Sign(local.x), 0} : Vec2{0, Sign(local.y)};
    return object.LocalToWorld().Vector(face).Normalized();
}

Vec2 SurfaceNormal(const Collider& surface, Vec2 point, Vec2 heading) {
    if (const auto* box = dynamic_cast<const BoxCollider*>(&surface)) return FaceNormal(*box, point);
    const bool round = dynamic_cast<const CircleCollider*>(&surface);
    // The fallback against the heading covers a point with no offset from its reference, and turns
    // the shot straight back.
    return (point - (round ? surface.Bounds().Center() : surface.ClosestPoint(point))).DirectionOr(-heading);
}

} // namespace

// Sweeps the whole body, whereas the gap test below uses a thin ray. A distance of almost nothing
// counts as unblocked.
bool IsClashPathBlocked(const Bullet2D& bullet, float seconds) {
    const RigidBody& body = bullet.Body();
    const float distance = body.velocity.Length() * seconds;
    return distance > NegligibleDistance &&
           AnyStops(Physics::BodyCast(body, body.velocity, distance, PathFilter), bullet);
}

bool IsClashGapBlocked(const Bullet2D& bullet, Vec2 from, Vec2 to) {
    const float distance = Distance(from, to);
    return distance > NegligibleDistance && AnyStops(Physics::Raycast(from, to - from, distance, PathFilter), bullet);
}

Vec2 ReflectionOff(const Collider& surface, const Bullet2D& bullet) {
    return Reflect(bullet.Direction(), SurfaceNormal(surface, bullet.Position(), bullet.Direction()));
}

} // namespace Wexmoral::TwoD::BulletObstacles
