/*
 * Carries a box ahead of a projectile and keeps one slow motion zone open while a valid target is
 * inside. Trigger events maintain the list of colliders, the late update moves the box and prunes
 * the list, and each change ends in RefreshZone, which opens or closes the zone.
 */
#include "combat/projectiles/bullet_danger_slow_zone.h"

#include "combat/fighter/combat_team.h"
#include "combat/fighter/health.h"
#include "combat/projectiles/bullet.h"
#include "combat/projectiles/shootable_crown.h"
#include "engine/physics/physics.h"
#include "feel/time/slow_motion.h"

namespace Wexmoral::TwoD {

SceneObject& BulletDangerSlowZone2D::Create(Bullet2D& projectile) {
    SceneObject& zone = SceneObject::Create("BulletDangerSlowZone2D");
    zone.Add<RigidBody>(BodyType::Kinematic);
    zone.Add<BoxCollider>(projectile.dangerTriggerSize, true);
    zone.Add<BulletDangerSlowZone2D>(projectile).Follow();
    return zone;
}

BulletDangerSlowZone2D::BulletDangerSlowZone2D(Bullet2D& projectile) : bullet(projectile) {}

void BulletDangerSlowZone2D::OnLateUpdate() {
    if (!bullet) return Object().Destroy();
    Follow();
    // A target can die or change sides without leaving the box, so the list is checked again each
    // time. This must follow the test above, as IsValidTarget dereferences the projectile.
    std::erase_if(contacts, [this](const Collider* collider) { return !IsValidTarget(collider); });
    RefreshZone();
}

void BulletDangerSlowZone2D::OnDisable() {
    contacts.clear();
    RefreshZone();
}

void BulletDangerSlowZone2D::OnTriggerEnter(const Contact& contact) {
    if (!bullet || !IsValidTarget(&contact.other)) return;
    contacts.emplace_back(contact.other);
    RefreshZone();
}

void BulletDangerSlowZone2D::OnTriggerExit(const Contact& contact) {
    std::erase(contacts, &contact.other);
    RefreshZone();
}

void BulletDangerSlowZone2D::Follow() {
    const SceneObject& projectile = bullet->Object();
    // With an offset of 0.78, a projectile at (2, 0) facing along x puts the box at (2.78, 0).
    Object().SetPose(projectile.Position() + projectile.Right() * bullet->dangerTriggerForwardOffset,
                     projectile.Rotation());
}

bool BulletDangerSlowZone2D::IsValidTarget(const Collider* collider) const {
    if (!collider) return false;
    const SceneObject& target = collider->Object();
    if (bullet->IsOwnedBy(&target) || !CombatTeam2D::CanHarm(bullet->OwnerTeamId(), &target)) return false;
    // Where there is a health it decides alone; the crown is only asked for objects without one.
    if (const auto* health = target.GetInParents<Health2D>()) return !health->IsDead();
    const auto* crown = target.GetInParents<ShootableCrown>();
    return crown && crown->CanBeHitBy(bullet->Owner());
}

void BulletDangerSlowZone2D::RefreshZone() {
    if (contacts.empty() || !bullet) {
        // An id of 0 means that no zone is open, and the exchange keeps a zone from being ended
        // twice. With two targets inside, the zone opens for the first and ends when the last has
        // gone.
        if (slowZoneId != 0) SlowMotion2D::EndZone(std::exchange(slowZoneId, 0));
    } else if (slowZoneId == 0) {
        slowZoneId = SlowMotion2D::BeginZone(bullet->dangerSlowScale, bullet->dangerSlowEnterDuration,
                                             bullet->dangerSlowRecoverDuration, "BulletDanger");
    }
}

} // namespace Wexmoral::TwoD
