/*
 * Decides what a laser beam strikes and applies the effect. CastLaser sweeps a circle along the
 * shot and drops the colliders that shots pass through; ProcessPiercingLaserHits hands the rest,
 * in order, to one Piercing object, which looks up the target behind each collider. The set of
 * targets already hit lasts for one beam, while the volley's set of shielded healths carries over
 * to the other beams of the release.
 */
#include "combat/weapon/laser/laser_hits.h"

#include "arena/mechanics/destructible_cover.h"
#include "arena/mechanics/map_tournament_gate.h"
#include "combat/attachments/attachment_instance.h"
#include "combat/attachments/powerup_pickup.h"
#include "combat/fighter/health.h"
#include "combat/projectiles/shootable_crown.h"
#include "combat/visuals/player_face_combat_feedback.h"
#include "combat/weapon/laser/laser_impact_sparks.h"
#include "combat/weapon/laser/laser_volley.h"
#include "combat/weapon/shooter.h"
#include "combat/weapon/shot.h"
#include "feel/effects/strong_impact_feedback.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float MinRadius = 0.005f;

/// One beam's way through its targets.
class Piercing {
public:
    Piercing(SceneObject& shooter, const Shot& beam, const LaserColorPalette& colors, LaserVolley& shared)
        : owner(shooter), shot(beam), palette(colors), volley(shared) {}

    void Hit(const Collider& collider, Vec2 point) {
        const SceneObject& object = collider.Object();
        // A pickup or a crown hides nothing else that the collider may belong to.
        if (auto* pickup = object.GetInParents<PowerupPickup2D>())
            SparkIf(pickup->TryClaimByBullet(&owner, shot.direction, collider), point);
        if (auto* crown = object.GetInParents<ShootableCrown>())
            SparkIf(IsFirstHit(crown) && crown->TryHitByBullet(&owner, shot.direction, point), point);

        // Cover is looked for before an attachment, and an attachment before a health, so a
        // collider on an attachment never harms the fighter that carries it.
        if (auto* cover = object.GetInParents<DestructibleCover2D>()) {
            SparkIf(IsFirstHit(cover) && cover->TryHitByBullet(shot.direction, point, shot.id), point);
        } else if (auto* attachment = object.GetInParents<AttachmentInstance2D>()) {
            if (IsSparedShieldModule(*attachment) || !IsFirstHit(attachment)) return;
            SparkIf(attachment->TryHitByBullet(&owner, shot.direction, point), point);
        } else if (auto* health = object.GetInParents<Health2D>()) {
            // IsFirstHit is not asked here: the claim, made with the owner and the shot id,
            // decides whether this health is harmed.
            if (!health->IsDead() && health->TryClaimShotDamage(&owner, shot.id)) Harm(*health, point);
        }
    }

private:
    // Asking also records the target, so a second call with the same address gives false.
    bool IsFirstHit(const void* target) { return alreadyHit.insert(target).second; }

    void SparkIf(bool hit, Vec2 point) const {
        if (hit) LaserImpactSparks2D::Spawn(point, -shot.direction, palette);
    }

    // Spares a mounted shield module once its fighter's shield has taken a hit in this volley.
    // Order matters: a module reached before the fighter is not spared.
    bool IsSparedShieldModule(const AttachmentInstance2D& attachment) const {
        const auto* health = attachment.Object().GetInParents<Health2D>();
        return attachment.IsMounted() && attachment.Type() == PowerupType2D::AdvancedShield && health &&
               volley.absorbedByShield.contains(health->InstanceId());
    }

    void Harm(Health2D& health, Vec2 point) {
        const bool damageable = health.AcceptsDamage();
        // Asked before TakeDamage, so the answer describes the shield as the shot met it.
        if (damageable && health.HasShield()) volley.absorbedByShield.insert(health.InstanceId());

        const std::uint32_t version = health.AcceptedDamageVersion();
        health.TakeDamage(shot.damage, shot.direction, point);
        PlayerFaceCombatFeedback2D::NotifyAcceptedHit(&owner, health, version);

        // In directional mode sparks show just on a target that accepts no damage, and fly back;
        // otherwise they fly onward with the shot.
        if (StrongImpactFeedback2D::UseDirectionalNonMeleeImpact()) return SparkIf(!damageable, point);
        LaserImpactSparks2D::Spawn(point, shot.direction, palette);
    }

    SceneObject& owner;
    const Shot& shot;
    const LaserColorPalette& palette;
    LaserVolley& volley;
    std::set<const void*> alreadyHit;
};

} // namespace

std::vector<CastHit> CastLaser(const SceneObject& owner, const Shot& shot) {
    const Vec2 start = shot.origin + shot.direction * MuzzleClearance;
    // A width of 0.3 gives a radius of 0.15. The gate test below takes the same start and radius
    // as the cast, so both describe one path.
    const float radius = std::max(shot.laserWidth / 2, MinRadius);
    const float range =
        MapTournamentGate2D::TryClipLaserPath(start, shot.direction, shot.laserRange, radius).value_or(shot.laserRange);
    std::vector<CastHit> hits = Physics::CircleCast(start, radius, shot.direction, range);
    std::erase_if(hits, [&](const CastHit& hit) { return IsPassedByShots(owner, *hit.collider); });
    return hits;
}

void ProcessPiercingLaserHits(SceneObject& owner, const Shot& shot, const LaserColorPalette& palette,
                              LaserVolley& volley) {
    Piercing piercing(owner, shot, palette, volley);
    for (const CastHit& hit : CastLaser(owner, shot)) piercing.Hit(*hit.collider, hit.point);
}

} // namespace Wexmoral::TwoD
