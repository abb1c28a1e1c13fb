/*
 * Sorts colliders for a gun's spray into those that block it and those it can act on. CanContact
 * accepts whatever IsBlocking accepts and adds targets that the owner may harm, while FindBlocker
 * applies IsBlocking along a ray.
 */
#include "combat/weapon/repulsor_contacts.h"

#include "arena/bounds/arena_wall.h"
#include "arena/mechanics/bumper.h"
#include "arena/mechanics/destructible_cover.h"
#include "arena/mechanics/map_bullet_deflector.h"
#include "arena/mechanics/map_overload_screen.h"
#include "combat/attachments/attachment_instance.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/projectiles/bullet.h"
#include "combat/weapon/shooter.h"

namespace Wexmoral::TwoD::RepulsorContacts {
namespace {

template <class... Kinds>
bool BelongsToAny(const Collider& collider) {
    return (... || (collider.Object().GetInParents<Kinds>() != nullptr));
}

bool IsLooseAttachment(const SceneObject& object) {
    const auto* attachment = object.GetInParents<AttachmentInstance2D>();
    return attachment && !attachment->IsMounted();
}

} // namespace

bool IsBlocking(const SceneObject& owner, const Collider& collider) {
    if (collider.isTrigger || IsOwnerCollider(owner, collider)) return false;
    if (BelongsToAny<Bullet2D, GunPlayer2D, MapBulletDeflector2D, MapOverloadScreen2D>(collider)) return false;
    // A collider without a body counts as static geometry. One with a body blocks only when it
    // belongs to cover, a wall or a bumper.
    return !collider.Body() || BelongsToAny<DestructibleCover2D, ArenaWall2D, Bumper2D>(collider);
}

bool CanContact(const SceneObject& owner, const Collider& collider) {
    // Triggers are ignored, except those of an unmounted attachment, which still need a body and
    // must pass the team test below.
    if (collider.isTrigger && !IsLooseAttachment(collider.Object())) return false;
    if (IsBlocking(owner, collider)) return true;

    const RigidBody* body = collider.Body();
    if (!body || &body->Object() == &owner || !CombatTeam2D::CanHarm(&owner, &body->Object())) return false;
    const auto* health = body->Object().Get<Health2D>();
    // A body whose health is dead is passed through; one without health counts only as an
    // unmounted attachment.
    return health ? !health->IsDead() : IsLooseAttachment(body->Object());
}

std::optional<CastHit> FindBlocker(const SceneObject& owner, Vec2 origin, Vec2 direction, float distance) {
    for (const CastHit& hit : Physics::Raycast(origin, direction, distance)) {
        if (IsBlocking(owner, *hit.collider)) return hit;
    }
    return std::nullopt;
}

} // namespace Wexmoral::TwoD::RepulsorContacts
