/*
 * Picks one action per decision from a fixed order: rapid fire, traction lunge, threat, pickup,
 * attack, and last a shot to move. Attacks are charged by distance through BeginShotPlan, and the
 * base class asks CutsAttackShort during the hold whether to let go early. PredictAim is worked
 * out afresh for both the decision and that check, so a target that swerves can end the charge.
 */
#include "campaign/enemies/duelist/mirror_duelist.h"

#include "campaign/enemies/enemy_geometry.h"
#include "combat/fighter/gun_player.h"
#include "combat/weapon/weapon.h"
#include "engine/physics/rigid_body.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float SecondsBetweenDecisions = 0.08f;
// Cosines: about 11 degrees of error for a bullet and 20 for a shotgun.
constexpr float BulletAttackAlignment = 0.982f, ShotgunAttackAlignment = 0.94f;

// It leads by only a share of the flight time.
constexpr float ExpectedBaseBulletSpeed = 9.3f;
constexpr float LongestFlightSeconds = 0.8f;
constexpr float LeadShare = 0.58f;

constexpr float RepositionTimeout = 1.15f;
constexpr float MovementAlignment = 0.72f;
constexpr float RepositionCharge = 0.12f;

float AttackCharge(float distance) {
    // At 6.4 units the charge is 0.35. Below about 3.16 units it falls into the base class's dead
    // zone, so the shot is barely held.
    return Lerp(0.05f, 0.65f, InverseLerp(2.8f, 10, distance));
}

} // namespace

MirrorDuelist::MirrorDuelist(GunPlayer2D& owner) : Duelist(owner, SecondsBetweenDecisions) {}

void MirrorDuelist::Decide() {
    // Fires without looking at aim, threats or walls for as long as the charges last.
    if (HasCharges(PowerupType2D::RapidFire)) {
        Tap();
        return;
    }
    if (TryBeginTractionLunge() || TryAnswerThreat() || TryBeginPickupClaim()) return;

    const Aim aim = PredictAim();
    if (CanAttack(aim, AttackAlignment(), aim.direction)) {
        BeginShotPlan(ShotPurpose::Attack, AttackCharge(aim.distance));
    } else {
        Reposition(aim.distance);
    }
}

// Lets go when the spin has carried the barrel off the aim or a projectile is coming, since
// waiting would waste the shot.
bool MirrorDuelist::CutsAttackShort() const {
    return !IsAligned(gun.Weapon().FireDirection(), PredictAim().direction, AttackAlignment()) ||
           senses.FindIncomingThreat(DuelistSenses::ThreatScan::Plain);
}

bool MirrorDuelist::TryAnswerThreat() {
    const auto threat = senses.FindIncomingThreat(DuelistSenses::ThreatScan::Plain);
    if (!threat) return false;
    if (!senses.CanShootDown(*threat->bullet) && !PushIsAlong(threat->evadeDirection, EmergencyMovementAlignment))
        return false;
    Tap();
    return true;
}

// Does nothing for 1.15 seconds after a shot. From 2.3 seconds it accepts a much looser direction,
// and if even that fails it taps anyway, so that the gun does not stay idle.
void MirrorDuelist::Reposition(float targetDistance) {
    if (SecondsSinceShot() < RepositionTimeout) return;
    const bool restless = SecondsSinceShot() >= 2 * RepositionTimeout;
    const Vec2 wanted = RepositionDirection(targetDistance);
    if (PushIsAlong(wanted, restless ? EmergencyMovementAlignment : MovementAlignment) && PushIsUseful(wanted)) {
        BeginShotPlan(ShotPurpose::Reposition, RepositionCharge);
    } else if (restless) {
        Tap();
    }
}

Duelist::Aim MirrorDuelist::PredictAim() const {
    const Vec2 toTarget = senses.target->Object().Position() - gun.Weapon().MuzzlePosition();
    // A target 4.65 units away gives a flight of 0.5 seconds and is led by 0.29 seconds of its
    // velocity. Beyond 7.44 units the lead stops growing.
    const float flight = std::min(toTarget.Length() / ExpectedBaseBulletSpeed, LongestFlightSeconds);
    return AimAlong(toTarget + senses.target->Body().velocity * LeadShare * flight, toTarget.Length());
}

float MirrorDuelist::AttackAlignment() const {
    return HasCharges(PowerupType2D::Shotgun) ? ShotgunAttackAlignment : BulletAttackAlignment;
}

} // namespace Wexmoral::TwoD
