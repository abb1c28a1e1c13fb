#pragma once

namespace Wexmoral {
class Collider;
class SceneObject;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

class Weapon2D;

/// Casts along a shot start this far ahead of the muzzle.
constexpr float MuzzleClearance = 0.08f;

/// Whether a shot that was released earlier may still leave: the weapon is enabled, on a living, simulated gun.
bool CanFollowThrough(const Weapon2D& weapon);

/// Whether the collider is on that object, below it or above it.
bool IsOwnerCollider(const SceneObject& ownerObject, const Collider& collider);

/// What beams and predictions look past: the shooter, its allies, and projectiles with their danger zones.
bool IsPassedByShots(const SceneObject& ownerObject, const Collider& collider);

} // namespace Wexmoral::TwoD
