/*
 * Turns a choice of shot into a press and a later release of the gun's virtual fire control. Think
 * either carries on with the plan that is charging or, once the interval has passed and the weapon
 * is ready, refreshes the pickup and calls Decide, which ends in Tap, BeginShotPlan or no shot.
 * The shot signal raises a counter, and Tap and Release compare it before and after they move the
 * control to learn whether a shot went off. That works because the signal arrives within the call.
 * The judgements about the target dereference it, so it must be set before Think runs.
 */
#include "campaign/enemies/duelist/duelist.h"

#include "campaign/enemies/enemy_geometry.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/attachments/powerup_pickup.h"
#include "combat/fighter/game_feel.h"
#include "combat/fighter/gun_player.h"
#include "combat/weapon/weapon.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {
namespace {

// The wait after a dropped pickup claim, or after a release that leaves the weapon still ready.
constexpr float RetryInterval = 0.05f;
constexpr float ChargeDeadZone = 0.08f;
constexpr float MinimumPlanDelay = 0.02f;
constexpr float ShortestAttackHold = 0.1f;

constexpr float MaximumAttackDistance = 16;
constexpr float RepulsorAttackDistance = 4.3f;
// It likes its target between these two distances.
constexpr float TooClose = 2.2f, TooFar = 6.4f;
constexpr float PickupCollectRadius = 0.72f;

constexpr float LongestLunge = 12;
constexpr float LungeLeadSeconds = 0.18f;
constexpr float LungeAlignment = 0.965f;
constexpr float TractionLungeRecovery = 0.85f;

// A lunge from 6.1 units, halfway between 2.2 and 10, is charged to 0.75.
float LungeCharge(float distance) {
    return Lerp(0.65f, 0.85f, InverseLerp(TooClose, 10, distance));
}

} // namespace

Duelist::Duelist(GunPlayer2D& owner, float secondsBetweenDecisions)
    : gun(owner), senses(owner), decisionInterval(secondsBetweenDecisions) {
    // The signal is shared by all guns, so the address check keeps the shots of others out of this
    // counter and clock.
    onShotFired = GunPlayer2D::AnyPlayerShotFired.Connect([this](const GunPlayer2D& shooter) {
        if (&shooter != &gun) return;
        ++shotsFired;
        lastShotAt = Time::Now();
    });
    RestartClocks();
}

void Duelist::Think() {
    // A running plan comes first, so no second decision can be made while the control is held
    // down.
    if (plan) return ResolvePlan();
    // The rest after a lunge holds just while the gun still has both traction and bayonet; losing
    // either ends it early.
    if (HasTractionBayonet() && Time::Now() < tractionRecoveryUntil) return;
    if (Time::Now() < nextDecisionAt || !gun.Weapon().ReadyToFire()) return;

    // Set before Decide, because Tap may replace it with an earlier time.
    nextDecisionAt = Time::Now() + decisionInterval;
    senses.RefreshNearestPickup();
    Decide();
}

void Duelist::RestartClocks() {
    lastShotAt = Time::Now();
    nextDecisionAt = Time::Now() + decisionInterval;
}

GunPlayer2D* Duelist::Target() const {
    return senses.target;
}

void Duelist::SetTarget(GunPlayer2D* target) {
    senses.target = target;
}

// The fire control

bool Duelist::Tap() {
    if (!gun.Weapon().ReadyToFire()) return false;
    const int shotsBefore = shotsFired;
    gun.SetVirtualFirePressed(true);
    gun.SetVirtualFirePressed(false);
    // With rapid fire the next decision is due at once, so the weapon's own readiness sets the
    // pace.
    nextDecisionAt = Time::Now() + (HasCharges(PowerupType2D::RapidFire) ? 0 : decisionInterval);
    return shotsFired != shotsBefore;
}

void Duelist::BeginShotPlan(ShotPurpose purpose, float charge01, PowerupPickup2D* pickup) {
    if (!gun.Weapon().ReadyToFire()) return;
    // Here the press itself looses the shot, so there is nothing to charge: the wanted charge is
    // ignored and no plan is kept.
    if (GameFeel2D::FireLightShotOnPress()) {
        if (Tap()) RecoverFrom(purpose);
        return;
    }
    // A charge of 0.05 lies in the dead zone and gives a hold of 0, which the next line raises to
    // 0.02 seconds.
    const float hold = charge01 <= ChargeDeadZone ? 0 : gun.ChargeHoldDurationForAI(charge01);
    plan = Plan{purpose, pickup, Time::Now(), Time::Now() + std::max(hold, MinimumPlanDelay)};
    gun.SetVirtualFirePressed(true);
}

void Duelist::ResolvePlan() {
    // A copy, because the plan is reset below before its purpose and pickup are used.
    const Plan held = *plan;
    // An attack cut short is still fired, with whatever charge it has gathered, once it has been
    // held for 0.1 seconds.
    const bool early =
        held.purpose == ShotPurpose::Attack && Time::Since(held.startedAt) >= ShortestAttackHold && CutsAttackShort();
    if (!early && Time::Now() < held.fireAt) return;

    plan.reset();
    // The pickup may have been claimed or have left the line of fire during the hold. The control
    // is then cancelled, not released, so that no shot is spent on it.
    if (held.purpose == ShotPurpose::ClaimPickup && !senses.CanShootPickup(held.pickup)) {
        gun.CancelVirtualFire();
        nextDecisionAt = Time::Now() + RetryInterval;
        return;
    }
    if (Release()) RecoverFrom(held.purpose);
    nextDecisionAt = Time::Now() + (gun.Weapon().ReadyToFire() ? RetryInterval : decisionInterval);
}

bool Duelist::Release() {
    const int shotsBefore = shotsFired;
    gun.SetVirtualFirePressed(false);
    return shotsFired != shotsBefore;
}

void Duelist::RecoverFrom(ShotPurpose purpose) {
    if (purpose == ShotPurpose::TractionLunge) tractionRecoveryUntil = Time::Now() + TractionLungeRecovery;
}

// Moves that both kinds know

bool Duelist::TryBeginTractionLunge() {
    if (!HasTractionBayonet()) return false;
    const GunPlayer2D& target = *senses.target;
    const Vec2 toTarget = target.Object().Position() - gun.Weapon().MuzzlePosition();
    const float distance = toTarget.Length();
    if (distance < TooClose || distance > LongestLunge) return false;

    // A target that moves at 5 units a second is led by 0.9 units.
    const Vec2 lead = toTarget + target.Body().velocity * LungeLeadSeconds;
    if (!IsAligned(gun.Weapon().FireDirection(), lead, LungeAlignment) || !PushIsUseful(lead.Normalized()))
        return false;
    // An empty path is accepted because the ray runs to where the target is going, and may miss
    // where it is now.
    if (!senses.HasClearLine(target.Object(), lead, {.emptyPath = true})) return false;
    BeginShotPlan(ShotPurpose::TractionLunge, LungeCharge(distance));
    return true;
}

bool Duelist::TryBeginPickupClaim() {
    PowerupPickup2D* pickup = senses.NearestPickup();
    if (!senses.CanShootPickup(pickup)) return false;
    BeginShotPlan(ShotPurpose::ClaimPickup, 0, pickup);
    return true;
}

// Judgement

Vec2 Duelist::PushOfShot() const {
    // Recoil pushes against the line of fire; traction turns that round and pulls the gun along
    // it.
    return gun.Weapon().FireDirection() * (HasCharges(PowerupType2D::Traction) ? 1 : -1);
}

bool Duelist::HasCharges(PowerupType2D type) const {
    return gun.Weapon().Charges().Has(type);
}

bool Duelist::HasTractionBayonet() const {
    const auto& inventory = *gun.Object().Get<PowerupInventory2D>();
    return HasCharges(PowerupType2D::Traction) &&
           inventory.GetMountedPowerup(AttachmentSlot2D::Underbarrel) == PowerupType2D::Bayonet;
}

bool Duelist::PushIsAlong(Vec2 direction, float minimumDot) const {
    return IsAligned(PushOfShot(), direction, minimumDot);
}

// The barrel is compared with the aim, but the ray follows `line`, so a caller can test the path
// of the shot itself.
bool Duelist::CanAttack(const Aim& aim, float alignment, Vec2 line) const {
    const float reach = HasCharges(PowerupType2D::Repulsor) ? RepulsorAttackDistance : MaximumAttackDistance;
    return aim.distance <= reach && IsAligned(gun.Weapon().FireDirection(), aim.direction, alignment) &&
           senses.HasClearLine(senses.target->Object(), line, {.anyPickup = true, .emptyPath = true});
}

Duelist::Aim Duelist::AimAlong(Vec2 offset, float distance) const {
    return {IsHeading(offset) ? offset : gun.Weapon().FireDirection() * 0.01f, distance};
}

// Wishes in falling order: a pickup not yet in reach, a better distance to the target, the centre,
// then a sidestep. Without a traction bayonet, a target at 7 units draws the gun in, one at 2
// drives it back, and one at 4 leaves the choice to the centre.
Vec2 Duelist::RepositionDirection(float targetDistance) const {
    const Vec2 position = gun.Body().Position();
    if (const PowerupPickup2D* pickup = senses.NearestPickup()) {
        const Vec2 toPickup = pickup->Object().Position() - position;
        if (toPickup.Length() > PickupCollectRadius) return toPickup.Normalized();
    }
    if (const Vec2 toTarget = senses.target->Object().Position() - position; IsHeading(toTarget)) {
        if (HasTractionBayonet() || targetDistance > TooFar) return toTarget.Normalized();
        if (targetDistance < TooClose) return -toTarget.Normalized();
    }
    if (senses.ToCenter().Length() > DuelistSenses::CenterRadius) return senses.ToCenter().Normalized();
    return senses.PreferredPerpendicular(gun.Weapon().FireDirection());
}

float Duelist::SecondsSinceShot() const {
    return Time::Since(lastShotAt);
}

} // namespace Wexmoral::TwoD
