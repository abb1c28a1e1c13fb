#pragma once

namespace Wexmoral {
class Collider;
}

namespace Wexmoral::TwoD {

class Bullet2D;

/// Decides what it means that a projectile has begun to touch a collider. The order is fixed: other projectiles, map
/// surfaces, the harm check, pickups, the crown, attachments, cover, fighters, and last walls and bumpers.
void ResolveBulletContact(Bullet2D& bullet, const Collider& other);

} // namespace Wexmoral::TwoD
