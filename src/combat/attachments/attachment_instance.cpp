/*
 * Runs an attachment through its two lives: mounted armour that belongs to an inventory, and a
 * loose body that shots knock about. While it is mounted, bullets, blade clashes, shockwaves and
 * the bayonet's own stabs all end in one wear step, which takes off a point of durability and has
 * the inventory detach the attachment at zero. The owner reference decides which life applies, and
 * the fighter is reached through it, so work that needs the fighter comes before the wear. Contact
 * callbacks repeat while things touch, and a cooldown kept for each target spaces out the stabs.
 */
#include "combat/attachments/attachment_instance.h"

#include "arena/mechanics/destructible_cover.h"
#include "combat/attachments/attachment_kinds.h"
#include "combat/attachments/melee_blade.h"
#include "combat/attachments/melee_blade_clash.h"
#include "combat/attachments/melee_contact.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/fighter/sprite_collider_shape.h"
#include "combat/visuals/player_face_combat_feedback.h"
#include "combat/weapon/weapon.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/effects/battle_feedback.h"
#include "feel/effects/strong_impact_feedback.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float MountedHitFlashDuration = 0.16f;
constexpr float MountedHitFlashPeak = 0.9f;

constexpr float DropSpin = 240; ///< degrees a second
constexpr float LooseHitImpulse = 2.2f;
constexpr float LooseHitSpin = 120;
constexpr float LooseHitCueStrength = 0.32f;

// Shared by all attachments, so a failure that keeps coming back is logged once and not at every
// stab.
bool impactFeedbackFailureReported = false;

/// The flash and jolt of a bayonet striking home. They are a garnish: the hit has settled before they play.
void PlayBayonetImpact(Vec2 point, Vec2 direction) {
    try {
        StrongImpactFeedback2D::TryPlayMeleeFull(point, direction);
    } catch (const std::exception& failure) {
        if (!std::exchange(impactFeedbackFailureReported, true)) {
            Log::Warning("[BayonetImpact] Feedback unavailable; hit damage and durability still settle. {}",
                         failure.what());
        }
    }
}

} // namespace

bool AttachmentInstance2D::IsMounted() const {
    return ownerInventory != nullptr;
}

SpriteRenderer& AttachmentInstance2D::Renderer() const {
    return *Object().Get<SpriteRenderer>();
}

PolygonCollider& AttachmentInstance2D::Hitbox() const {
    return *Object().Get<PolygonCollider>();
}

// Needs an owner: call it only while mounted.
GunPlayer2D& AttachmentInstance2D::Fighter() const {
    return *ownerInventory->Object().Get<GunPlayer2D>();
}

// Clearing comes first, while the former owner and profile are still in place, so that the former
// fighter's blade and body colliders are brought up to date. A kind listed with durability 0 still
// gets 1, and so takes one hit.
void AttachmentInstance2D::InitializeMounted(PowerupInventory2D& inventory, const AttachmentColliderProfile2D& kind) {
    ClearMounted();
    ownerInventory = inventory;
    profile = kind;
    durability = std::max(kind.durability, 1);
}

// The collider goes off before the owner is dropped, because without an owner
// SetMountedColliderActive returns before it reaches the blade and the fighter's body colliders.
// The stab times go too, so the next mounting starts with no cooldowns.
void AttachmentInstance2D::ClearMounted() {
    StopHitFlash();
    SetMountedColliderActive(false);
    ownerInventory = nullptr;
    lastBayonetHitAt.clear();
}

void AttachmentInstance2D::SetMountedColliderActive(bool active) {
    PolygonCollider& hitbox = Hitbox();
    const bool wasEnabled = hitbox.Enabled();
    // A magazine has no collider of its own, so for it even `active` ends in the branch that
    // clears.
    if (active && UsesDedicatedCollider()) {
        hitbox.isTrigger = profile.dedicatedColliderIsTrigger;
        RefreshColliderShape();
    } else {
        // Forgotten along with the paths; otherwise the next activation with the same sprite would
        // count as already built and find no paths to enable.
        builtShape = {};
        SpriteColliderShape2D::Clear(hitbox);
    }
    if (!IsMounted()) return;
    const bool blade = IsMountedBayonet() && hitbox.Enabled() && !hitbox.isTrigger;
    // Configured when `blade` is false as well, so that a blade which was on is switched off.
    Object().GetOrAdd<MeleeBlade2D>().Configure(&Fighter().Object(), blade);
    if (hitbox.Enabled() != wasEnabled) Fighter().RefreshBodyColliders();
}

// Builds only when the sprite or its mirroring has changed since the last attempt. The exchange
// records the new shape before building, so repeated calls with one shape merely set the collider
// on or off by whether it has paths.
void AttachmentInstance2D::RefreshColliderShape() {
    const Shape shape{Renderer().sprite.get(), Renderer().flipX};
    if (std::exchange(builtShape, shape) == shape) return Hitbox().SetEnabled(!Hitbox().Paths().empty());
    const bool built = SpriteColliderShape2D::Apply(Hitbox(), shape.sprite, shape.mirrored, profile.alphaBoundsSize,
                                                    profile.alphaBoundsOffset);
    Hitbox().SetEnabled(built);
    if (!built) {
        Log::Error(
            "[AttachmentInstance2D] '{}' has no valid visible Sprite physics shape. "
            "Its Collider stays disabled instead of creating an invisible fallback box.",
            Object().Name());
    }
}

// The profile must be set before the shape is built, since the outline is fitted to its box. The
// shape is refreshed directly, because SetMountedColliderActive would clear the collider of
// anything that has no owner. This also gives a dropped magazine a collider, which it lacks on the
// gun.
void AttachmentInstance2D::InitializeDropped(const AttachmentColliderProfile2D& kind, Color color, Vec2 impulse) {
    profile = kind;
    droppedIdentityColor = color;
    Hitbox().isTrigger = true;
    RefreshColliderShape();

    auto& body = Object().Add<RigidBody>();
    body.gravityScale = 0.85f;
    body.linearDrag = 0.12f;
    body.angularDrag = 0.25f;
    body.continuous = true;
    body.AddImpulse(impulse);
    body.angularVelocity = Random::Range(-DropSpin, DropSpin);
}

// A loose copy stops shots from any side and is known by its rigid body; with neither owner nor
// body, nothing is stopped.
bool AttachmentInstance2D::CanBlockBulletFrom(const SceneObject* bulletOwner) const {
    if (!IsMounted()) return Object().Get<RigidBody>() != nullptr;
    // The shield's module lies under the shield.
    if (Type() == PowerupType2D::AdvancedShield && Fighter().Health().HasShield()) return false;
    return profile.blocksBullets && CombatTeam2D::CanHarm(bulletOwner, &Fighter().Object());
}

// A shot can be stopped without doing harm: when the fighter accepts no damage, this still returns
// true but durability stays as it was.
bool AttachmentInstance2D::TryHitByBullet(SceneObject* bulletOwner, Vec2 hitDirection, Vec2 hitPoint,
                                          bool playBayonetImpact) {
    if (!CanBlockBulletFrom(bulletOwner)) return false;
    const Vec2 direction = hitDirection.DirectionOr(Vec2::Up);
    if (!IsMounted()) {
        HitLoose(direction, hitPoint);
    } else if (Fighter().Health().AcceptsDamage()) {
        HitMounted(bulletOwner, direction, hitPoint, playBayonetImpact);
    }
    return true;
}

void AttachmentInstance2D::HitMounted(SceneObject* bulletOwner, Vec2 direction, Vec2 hitPoint, bool playBayonetImpact) {
    // Read before the wear, which may detach the bayonet; what follows the wear needs no owner.
    const bool bayonet = IsMountedBayonet();
    if (bayonet) PlayerFaceCombatFeedback2D::NotifyClash(bulletOwner, &Fighter().Object());
    // The plain hit sound is for a hit that it survives. At durability 1 the depleted sound from
    // Wear is heard instead.
    if (durability > 1) GameplayAudio2D::PlayAttachmentHit(hitPoint);
    Wear(direction, hitPoint);
    if (bayonet && playBayonetImpact) {
        GameplayAudio2D::PlayDaggerHit(hitPoint);
        PlayBayonetImpact(hitPoint, direction);
    }
}

void AttachmentInstance2D::HitLoose(Vec2 direction, Vec2 hitPoint) {
    RigidBody& body = *Object().Get<RigidBody>();
    // Pushes away from the point of impact, or along the shot when that point is the body's very
    // centre.
    body.AddImpulse((body.Position() - hitPoint).DirectionOr(direction) * LooseHitImpulse);
    body.angularVelocity += Random::Range(-LooseHitSpin, LooseHitSpin);
    GameplayAudio2D::PlayAttachmentHit(hitPoint);
    BattleFeedback2D::Emit(BattleFeedbackKind2D::Deflected, hitPoint, droppedIdentityColor, direction,
                           LooseHitCueStrength);
}

// A bayonet starts at 4: three hits leave 3, 2 and 1, with a flash each time, and the fourth
// reaches 0 and detaches it. The sound comes before the detaching because it needs the fighter.
// With no `breakSoundAt`, no depleted sound is played here.
void AttachmentInstance2D::Wear(Vec2 direction, std::optional<Vec2> breakSoundAt) {
    if (--durability > 0) return PlayMountedHitFlash(AttachmentKinds::ColorForType(Type()));
    if (breakSoundAt) GameplayAudio2D::PlayAttachmentDepleted(*breakSoundAt, &Fighter().Object());
    ownerInventory->DetachAttachment(Type(), direction, true);
}

void AttachmentInstance2D::BreakBayonetByShockwave(Vec2 hitDirection, SceneObject* attacker) {
    if (!IsMountedBayonet()) return;
    if (attacker) PlayerFaceCombatFeedback2D::NotifyClash(attacker, &Fighter().Object());
    // Wear takes off one point, so starting from 1 makes it break whatever durability was left.
    durability = 1;
    Wear(hitDirection, Object().Position());
}

void AttachmentInstance2D::TakeBladeClashDamage(Vec2 hitDirection) {
    if (IsMountedBayonet()) Wear(hitDirection, std::nullopt);
}

void AttachmentInstance2D::OnCollisionExit(const Contact& contact) {
    MeleeBladeClash2D::EndContact(contact.own, contact.other);
}

// Runs on enter and on stay, for solid and trigger contacts alike, so a lasting touch comes back
// here again and again. A contact that is handled as a blade clash goes no further and deals no
// stab.
void AttachmentInstance2D::TryBayonetMeleeHit(const Contact& contact) {
    if (!IsMountedBayonet()) return;
    const Vec2 point =
        contact.points.empty() ? contact.other.ClosestPoint(Object().Position()) : contact.points.front().point;
    if (MeleeBladeClash2D::TryHandle(contact.own, contact.other, point)) return;
    if (!MeleeContact2D::CanDealDamage(&Fighter().Object())) return;

    const SceneObject& touched = contact.other.Object();
    // Health is looked for first, so a thing that lies under both a health and a cover is stabbed
    // as the former.
    if (auto* target = touched.GetInParents<Health2D>()) return Stab(*target, point);
    if (auto* cover = touched.GetInParents<DestructibleCover2D>()) Stab(*cover, point);
}

void AttachmentInstance2D::Stab(Health2D& target, Vec2 point) {
    GunPlayer2D& fighter = Fighter();
    SceneObject& victim = target.Object();
    if (victim.IsUnder(fighter.Object()) || !CombatTeam2D::CanHarm(&fighter.Object(), &victim)) return;
    const Vec2 direction = StabDirection(victim.Position());
    // The damage call stands last because it has effects: it must not run during a cooldown. When
    // it refuses, no time is recorded, so the next contact may try again.
    if (IsCoolingDown(target) || !target.TryTakeMeleeDamage(bayonetMeleeDamage, direction, point)) return;

    PlayerFaceCombatFeedback2D::NotifyHit(&fighter.Object());
    lastBayonetHitAt[target.InstanceId()] = Time::Now();
    MeleeContact2D::PushAway(victim.Get<RigidBody>(), direction, bayonetKnockbackImpulse);
    StrongImpactFeedback2D::TryPlayMeleeFull(point, direction);
    FinishStab(direction, point, bayonetKnockbackImpulse);
}

void AttachmentInstance2D::Stab(DestructibleCover2D& cover, Vec2 point) {
    if (cover.IsBroken() || IsCoolingDown(cover)) return;
    const Vec2 direction = StabDirection(point);
    // Recorded before the hit is tried, unlike for a fighter, so a cover that refuses the hit also
    // has to wait out the cooldown.
    lastBayonetHitAt[cover.InstanceId()] = Time::Now();
    if (!cover.TryHitByMelee(direction, point, bayonetMeleeDamage)) return;
    FinishStab(direction, point, bayonetOwnerRecoilImpulse);
    PlayBayonetImpact(point, direction);
}

void AttachmentInstance2D::FinishStab(Vec2 direction, Vec2 point, float recoilImpulse) {
    GameplayAudio2D::PlayBayonetHit(point);
    if (!IsMounted()) return; // what the stab set off has cost the gun its bayonet
    MeleeContact2D::PushAway(&Fighter().Body(), -direction, recoilImpulse);
    // A stab that lands costs the bayonet a point as well. It comes after the recoil, which needs
    // the owner.
    Wear(direction, point);
}

// With the default 0.42 seconds, a target hit at 10.0 is spared until 10.42. One that has no
// recorded hit is never cooling down.
bool AttachmentInstance2D::IsCoolingDown(const Component& target) const {
    const auto last = lastBayonetHitAt.find(target.InstanceId());
    return last != lastBayonetHitAt.end() && Time::Since(last->second) < bayonetHitCooldown;
}

// Falls back to the weapon's fire direction when the fighter stands exactly on the target point.
Vec2 AttachmentInstance2D::StabDirection(Vec2 towards) const {
    return (towards - Fighter().Object().Position()).DirectionOr(Fighter().Weapon().FireDirection());
}

void AttachmentInstance2D::PlayMountedHitFlash(Color color) {
    if (!IsMounted() || !Renderer().Enabled()) return;
    // Ends a flash still running, so that two routines never write the same properties.
    StopHitFlash();
    hitFlash = StartRoutine(HitFlash(color));
}

// Half a sine wave: the amount starts at 0, is about 0.64 after 0.04 seconds, peaks at 0.9 after
// 0.08 and is back near 0 at 0.16. Unscaled time keeps its length the same when the game is
// slowed.
Routine AttachmentInstance2D::HitFlash(Color color) {
    Renderer().properties.SetColor("_HitFlashColor", color.WithAlpha(1));
    for (float elapsed = 0; elapsed < MountedHitFlashDuration; elapsed += Time::UnscaledDelta()) {
        const float amount = MountedHitFlashPeak * std::sin(Pi * elapsed / MountedHitFlashDuration);
        Renderer().properties.SetFloat("_HitFlashAmount", amount);
        co_await NextFrame();
    }
    Renderer().properties.Clear();
}

// Stops the routine before clearing, as it would otherwise set the amount again on its next frame.
// A missing renderer is tolerated here, unlike in Renderer().
void AttachmentInstance2D::StopHitFlash() {
    hitFlash.Stop();
    if (auto* sprite = Object().Get<SpriteRenderer>()) sprite->properties.Clear();
}

} // namespace Wexmoral::TwoD
