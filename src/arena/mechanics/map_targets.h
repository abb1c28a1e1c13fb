#pragma once

#include <vector>

#include "engine/math/vec2.h"

namespace Wexmoral {
class Collider;
class RigidBody;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

class Bullet2D;
class GunPlayer2D;

// What map mechanics act on.

enum class Touch { AnyCollider, SolidOnly };

Bullet2D* BulletOf(const Collider& collider);
GunPlayer2D* FighterOf(const Collider& collider);

/// Neither dead nor about to die.
bool IsStillFighting(const GunPlayer2D& fighter);

/// The share of a push that still applies: 1 at rest or against it, 0 at `maxSpeed` along it.
float SpeedHeadroom(const RigidBody& body, Vec2 direction, float maxSpeed);

/// A body that is out of the simulation touches nothing.
bool Touches(const RigidBody& body, const Collider& area, Touch touch = Touch::AnyCollider);
/// Each once, however many of its colliders are inside.
std::vector<GunPlayer2D*> FightersTouching(const Collider& area, Touch touch = Touch::AnyCollider);

} // namespace Wexmoral::TwoD
