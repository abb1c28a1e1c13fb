#pragma once

#include "engine/math/vec2.h"

namespace Wexmoral {
class Collider;
}

namespace Wexmoral::TwoD {

class Bullet2D;

/// Questions about what lies in a projectile's way. None of them has any effect.
namespace BulletObstacles {

/// Whether it would be stopped or turned within that many seconds of straight flight.
bool IsClashPathBlocked(const Bullet2D& bullet, float seconds);
/// Whether something that would stop it lies between two points.
bool IsClashGapBlocked(const Bullet2D& bullet, Vec2 from, Vec2 to);
/// Its direction, mirrored in the surface at which it stands.
Vec2 ReflectionOff(const Collider& surface, const Bullet2D& bullet);

} // namespace BulletObstacles
} // namespace Wexmoral::TwoD
