/*
 * Answers whether a weapon may still release a delayed shot, and which colliders a cast along a
 * shot should ignore.
 */
#include "combat/weapon/shooter.h"

#include "combat/fighter/combat_team.h"
#include "combat/fighter/health.h"
#include "combat/projectiles/bullet.h"
#include "combat/projectiles/bullet_danger_slow_zone.h"
#include "combat/weapon/weapon.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace Wexmoral::TwoD {

// The body and the health must be on the weapon's own object; if either is absent, the shot may
// not leave.
bool CanFollowThrough(const Weapon2D& weapon) {
    const auto* body = weapon.Object().Get<RigidBody>();
    const auto* health = weapon.Object().Get<Health2D>();
    return weapon.IsActiveAndEnabled() && body && body->simulated && health && !health->IsDead();
}

bool IsOwnerCollider(const SceneObject& ownerObject, const Collider& collider) {
    // Looks both up and down the hierarchy, but a sibling under a shared parent is not the
    // owner's.
    return collider.Object().IsUnder(ownerObject) || ownerObject.IsUnder(collider.Object());
}

bool IsPassedByShots(const SceneObject& ownerObject, const Collider& collider) {
    const SceneObject& object = collider.Object();
    return IsOwnerCollider(ownerObject, collider) || !CombatTeam2D::CanHarm(&ownerObject, &object) ||
           object.GetInParents<Bullet2D>() || object.GetInParents<BulletDangerSlowZone2D>();
}

} // namespace Wexmoral::TwoD
