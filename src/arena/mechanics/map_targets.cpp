/*
 * Tells map mechanics which bullet or fighter a collider belongs to, who is still fighting and who
 * is inside an area. Owners are looked up through the parents, so a collider on a child object
 * counts for its bullet or fighter; callers must expect null for other colliders.
 */
#include "arena/mechanics/map_targets.h"

#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/projectiles/bullet.h"
#include "engine/physics/physics.h"

namespace Wexmoral::TwoD {

Bullet2D* BulletOf(const Collider& collider) {
    return collider.Object().GetInParents<Bullet2D>();
}

GunPlayer2D* FighterOf(const Collider& collider) {
    return collider.Object().GetInParents<GunPlayer2D>();
}

bool IsStillFighting(const GunPlayer2D& fighter) {
    return !fighter.Health().IsDead() && !fighter.Health().IsDeathDeferred();
}

float SpeedHeadroom(const RigidBody& body, Vec2 direction, float maxSpeed) {
    // For a direction of length 1 and a maxSpeed of 10, a body moving at 4 along it gets 0.6.
    return InverseLerp(maxSpeed, 0, Dot(direction, body.velocity));
}

bool Touches(const RigidBody& body, const Collider& area, Touch touch) {
    for (const Collider* collider : body.Colliders()) {
        if (collider->isTrigger && touch == Touch::SolidOnly) continue;
        if (collider->IsSimulating() && collider->Overlaps(area)) return true;
    }
    return false;
}

std::vector<GunPlayer2D*> FightersTouching(const Collider& area, Touch touch) {
    // Filtered in a vector of its own, so the erasing does not touch the list of active fighters.
    std::vector<GunPlayer2D*> fighters = GunPlayer2D::ActiveInstances();
    std::erase_if(fighters, [&](const GunPlayer2D* fighter) { return !Touches(fighter->Body(), area, touch); });
    return fighters;
}

} // namespace Wexmoral::TwoD
