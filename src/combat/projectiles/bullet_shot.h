#pragma once

#include <cstdint>

#include "combat/projectiles/bullet_behavior.h"
#include "engine/math/color.h"
#include "engine/scene/scene_object.h"

namespace Wexmoral::TwoD {

/// All that a fresh projectile is told about its shot.
struct BulletShot {
    Ref<SceneObject> owner;
    Vec2 direction = Vec2::Right;
    /// Intrinsic: the projectile flies at `Bullet2D::ProjectileSpeedMultiplier` times this.
    float speed = 15;
    /// Only bounds the life of fragments. A projectile flies until something consumes it.
    float lifetime = 2.5f;
    int damage = 1;
    Color color = Color::White;
    float charge01 = 0;
    /// Shared by the pellets and fragments of one release.
    std::uint32_t shotId = 0;
    BulletBehavior2D behavior = BulletBehavior2D::Standard;
    /// What fragments are made from.
    ObjectTemplate sourceTemplate;
    /// Of several heavy cores with one shot id, only the first hurts each fighter.
    bool limitHeavyCoreDamagePerShot = false;
    float projectileScale = 1;
    /// The chance of one terrain bounce, for what is not a ricochet anyway.
    float ricochetChance = 0;
    ProjectileColorSemantic2D colorSemantic = ColorSemanticForBehavior(behavior);
    /// A heavy-core hit empties the target's magazine.
    bool disruptsMagazineOnHit = false;
};

} // namespace Wexmoral::TwoD
