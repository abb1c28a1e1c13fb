/*
 * Settles one touch between a projectile and a collider by running a chain of handlers, where the
 * first to answer true ends the chain. The handlers find what was hit by searching up the
 * hierarchy from the collider, so a child collider stands for the whole object. Most outcomes end
 * in a spark and a consumed projectile, while bounces, penetration and ignored surfaces let it fly
 * on. The shot id goes along with cover, beam and limited damage hits, so that the receiver can
 * tell projectiles of one shot from those of another.
 */
#include "combat/projectiles/bullet_contact.h"

#include "arena/mechanics/bumper.h"
#include "arena/mechanics/destructible_cover.h"
#include "arena/mechanics/map_bullet_curtain.h"
#include "arena/mechanics/map_bullet_deflector.h"
#include "arena/mechanics/map_momentum_balance.h"
#include "arena/mechanics/map_overload_screen.h"
#include "combat/attachments/attachment_instance.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/attachments/powerup_pickup.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/health.h"
#include "combat/projectiles/bullet.h"
#include "combat/projectiles/shootable_crown.h"
#include "combat/visuals/player_face_combat_feedback.h"
#include "combat/weapon/gun_brain.h"
#include "combat/weapon/weapon.h"
#include "engine/physics/physics.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/effects/screen_shake.h"
#include "feel/effects/strong_impact_feedback.h"
#include "feel/time/slow_motion.h"

namespace Wexmoral::TwoD {
namespace {

// Replaces the damage carried by the shot, which a heavy core's hit on a fighter does not read.
constexpr int HeavyCoreCharacterDamage = 2;
constexpr float HeavyCoreImpactSlowScale = 0.08f;
constexpr float HeavyCoreImpactSlowDuration = 0.26f;
constexpr float HeavyCoreImpactSlowRecovery = 0.1f;
constexpr float HeavyCoreImpactSlowEnter = 0.006f;
constexpr float HeavyCoreKickAmplitude = 0.22f;
constexpr float HeavyCoreKickDuration = 0.2f;

/// One contact. Each `Meet` answers whether it has settled the matter.
class BulletContact {
public:
    BulletContact(Bullet2D& projectile, const Collider& touched) : bullet(projectile), other(touched) {}

    void Resolve() {
        if (bullet.IsConsumed() || (owner && other.Object().IsUnder(*owner))) return;
        if (MeetProjectile() || MeetMapSurface()) return;
        // Stands after projectiles and map surfaces, so those are met whatever the teams. A
        // refusal here leaves the projectile in flight.
        if (!CombatTeam2D::CanHarm(bullet.OwnerTeamId(), &other.Object())) return;

        Health2D* health = Find<Health2D>();
        // A fighter that takes no damage at the moment still swallows the projectile, heavy cores
        // included, with no spark and before its attachments are asked.
        if (health && !health->AcceptsDamage()) return bullet.Consume();
        if (MeetPickup() || MeetCrown() || MeetAttachment(health) || MeetCover()) return;
        if (!health) return HitScenery();
        if (bullet.IsHeavyCore()) return HitFighterWithHeavyCore(*health);
        HitFighter(*health);
    }

private:
    template <class T>
    T* Find() const {
        return other.Object().GetInParents<T>();
    }

    // The spark comes first, because a consumed projectile ignores calls. The constant true lets
    // this close an && chain in the handlers.
    bool EndWithSpark(Vec2 sparkDirection) {
        bullet.SpawnHitSpark(sparkDirection);
        bullet.Consume();
        return true;
    }

    /// The directional impact style draws a spray of its own.
    void EndInFighter() {
        if (!StrongImpactFeedback2D::UseDirectionalNonMeleeImpact()) bullet.SpawnHitSpark(direction);
        bullet.Consume();
    }

    bool MeetProjectile() {
        auto* projectile = Find<Bullet2D>();
        // The clash point lies halfway: projectiles at x = 2 and x = 3 meet at 2.5. The result is
        // dropped, so another projectile settles the contact even when no clash follows.
        if (projectile) bullet.TryCancelAgainst(*projectile, Lerp(position, projectile->Position(), 0.5f));
        return projectile;
    }

    bool MeetMapSurface() {
        if (auto* rail = Find<MapBulletDeflector2D>()) {
            // A rail settles the contact even if it was just left or declines to deflect;
            // otherwise the projectile would go on to be treated as hitting scenery. A curtain
            // does so only when it handles the projectile.
            if (!bullet.ShouldIgnoreSurface(rail->InstanceId())) rail->TryDeflectBullet(bullet);
            return true;
        }
        auto* curtain = Find<MapBulletCurtain2D>();
        return (curtain && curtain->TryHandleBulletContact(bullet)) || Find<MapOverloadScreen2D>();
    }

    bool MeetPickup() {
        auto* pickup = Find<PowerupPickup2D>();
        return pickup && pickup->TryClaimByBullet(owner, direction, other) && EndWithSpark(direction);
    }

    bool MeetCrown() {
        auto* crown = Find<ShootableCrown>();
        return crown && crown->TryHitByBullet(owner, direction, position) && EndWithSpark(-direction);
    }

    bool MeetAttachment(Health2D* health) {
        auto* attachment = Find<AttachmentInstance2D>();
        if (!attachment || !attachment->CanBlockBulletFrom(owner)) return false;
        // On a fighter, a mounted attachment other than a bayonet does not absorb a heavy core:
        // the hit goes through to the fighter and names the attachment. Without a health above it,
        // the attachment takes an ordinary hit below.
        if (bullet.IsHeavyCore() && health && attachment->IsMounted() && !attachment->IsMountedBayonet()) {
            ResolveHeavyCoreCharacterHit(*health, attachment->Type());
            return true;
        }
        return attachment->TryHitByBullet(owner, direction, position, true) && EndWithSpark(-direction);
    }

    bool MeetCover() {
        auto* cover = Find<DestructibleCover2D>();
        if (!cover) return false;
        // True without any effect: the projectile passes on through a cover it has just bounced
        // off or already penetrated, and does not damage it again.
        if (bullet.ShouldIgnoreSurface(cover->InstanceId())) return true;
        if (!cover->TryHitByBullet(direction, position, bullet.ShotId())) return false;

        if (bullet.TryBounceOffTerrain(other)) return true;
        // Asked after the hit, so the very shot that breaks the cover can go on through it. A
        // bounce takes precedence over both penetration and splitting.
        if (cover->IsBroken() && bullet.TryPenetrateCover(cover->InstanceId())) return true;
        return TrySplit() || EndWithSpark(-direction);
    }

    bool TrySplit() {
        if (bullet.Behavior() != BulletBehavior2D::Fragmentation) return false;
        bullet.SplitAt(other);
        return true;
    }

    void HitFighter(Health2D& health) {
        auto* inventory = health.Object().GetInParents<PowerupInventory2D>();
        if (inventory && inventory->TryBlockBulletAt(position, other, bullet.Hitbox(), owner, direction)) {
            EndWithSpark(-direction);
            return;
        }
        const auto* brain = owner ? owner->GetInParents<GunBrain>() : nullptr;
        // With a limiting brain, only a projectile whose claim for this shot id succeeds deals
        // damage. The others still end in the fighter. Without an owner or a brain there is no
        // limit.
        if (!brain || !brain->LimitsPelletDamage() || health.TryClaimLimitedShotDamage(owner, bullet.ShotId())) {
            // Must be read before TakeDamage, since the feedback call needs the value from before
            // the hit.
            const std::uint32_t version = health.AcceptedDamageVersion();
            health.TakeDamage(bullet.Shot().damage, direction, position);
            PlayerFaceCombatFeedback2D::NotifyAcceptedHit(owner, health, version);
        }
        EndInFighter();
    }

    /// Only a bayonet stops a heavy core. Any other attachment in its way is torn off.
    void HitFighterWithHeavyCore(Health2D& health) {
        auto* inventory = health.Object().GetInParents<PowerupInventory2D>();
        const auto blocker =
            inventory ? inventory->TryGetBlockingAttachmentAt(position, other, bullet.Hitbox(), owner) : std::nullopt;
        // An empty blocker never equals Bayonet, so the inventory is not null on the right-hand
        // side. A bayonet that refuses the hit goes to the other branch as the blocker.
        if (blocker == PowerupType2D::Bayonet && inventory->TryHitBlockingBayonet(owner, direction, position)) {
            EndWithSpark(-direction);
        } else {
            ResolveHeavyCoreCharacterHit(health, blocker);
        }
    }

    void ResolveHeavyCoreCharacterHit(Health2D& health, std::optional<PowerupType2D> hitAttachment) {
        if (bullet.Shot().limitHeavyCoreDamagePerShot && !health.TryClaimLimitedShotDamage(owner, bullet.ShotId()))
            return EndInFighter();

        auto* inventory = health.Object().GetInParents<PowerupInventory2D>();
        // Read before the damage, which may change the shield. A shielded fighter hit directly
        // loses all attachments, but only if the damage below is accepted.
        const bool stripsAll = health.HasShield() && !hitAttachment;
        if (hitAttachment) inventory->DetachAttachment(*hitAttachment, direction, true);
        if (health.TryTakeHeavyCoreDamage(HeavyCoreCharacterDamage, direction, position)) {
            PlayerFaceCombatFeedback2D::NotifyHit(owner);
            if (stripsAll && inventory) inventory->DetachAllAttachments(direction, true);
            auto* weapon = health.Object().GetInParents<Weapon2D>();
            if (weapon && bullet.Shot().disruptsMagazineOnHit) weapon->ApplyHeavyCoreMagazineDisruption();
            SlowMotion2D::Pulse(HeavyCoreImpactSlowScale, HeavyCoreImpactSlowDuration, HeavyCoreImpactSlowRecovery,
                                "HeavyCoreImpact", HeavyCoreImpactSlowEnter, true);
            ScreenShake2D::Kick(direction, HeavyCoreKickAmplitude, HeavyCoreKickDuration);
        }
        EndInFighter();
    }

    void HitScenery() {
        const bool bumper = Find<Bumper2D>();
        // Other triggers are passed through, but a bumper counts even as a trigger.
        if ((other.isTrigger && !bumper) || bullet.ShouldIgnoreSurface(Bullet2D::SurfaceIdOf(other))) return;
        // Comes before any bounce, because a bounce would change the velocity that the beam
        // receives.
        if (auto* beam = Find<MapMomentumBalance2D>())
            beam->TryApplyBulletImpact(bullet.ShotId(), other, position, bullet.Body().velocity, bullet.Behavior());

        // The || belongs to the last branch alone, so a bumper never splits a projectile. If a
        // bumper declines the bounce, a trigger one lets the projectile through and a solid one
        // ends it.
        const bool turned = bumper ? bullet.TryBounceOffBumper(other) : bullet.TryBounceOffTerrain(other) || TrySplit();
        if (turned || other.isTrigger) return;
        if (!bullet.IsHeavyCore()) GameplayAudio2D::PlayWallImpact(position);
        EndWithSpark(direction);
    }

    Bullet2D& bullet;
    const Collider& other;
    // Taken once at construction, so handlers keep the incoming values after a bounce has turned
    // the projectile. These initialisers read bullet, which must stay declared above them.
    SceneObject* const owner = bullet.Owner();
    const Vec2 position = bullet.Position();
    const Vec2 direction = bullet.Direction();
};

} // namespace

void ResolveBulletContact(Bullet2D& bullet, const Collider& other) {
    BulletContact(bullet, other).Resolve();
}

} // namespace Wexmoral::TwoD
