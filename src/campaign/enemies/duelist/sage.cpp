/*
 * Decides by predicting what an uncharged shot would do to the gun's own motion and spin.
 * VelocityAfterShot feeds the evasion, the arena check and PushOfShot, so the base class's
 * movement tests also judge the predicted motion and not the bare recoil. Threats come first, then
 * a lunge, an attack, a correction of range, a pickup and a shot that prepares the next attack.
 * Attacks are taps; just the lunge and the pickup claim go through a shot plan.
 */
#include "campaign/enemies/duelist/sage.h"

#include "campaign/enemies/duelist/sage_prediction.h"
#include "campaign/enemies/enemy_geometry.h"
#include "combat/fighter/gun_player.h"
#include "combat/projectiles/bullet.h"
#include "combat/weapon/weapon.h"

namespace Wexmoral::TwoD {
namespace {

using namespace SagePrediction;

constexpr float SecondsBetweenDecisions = 0.015f;
constexpr float SageRangeCorrectionDistance = 6.4f;
constexpr float SageRangeCorrectionAlignment = 0.45f;
constexpr float PreparationDelay = 0.26f;
constexpr float SagePreparationTimeout = 0.88f;

/// A shot must change a projectile's miss by more than this to matter.
constexpr float TellingClearance = 0.12f;
constexpr float ArenaLookAhead = 0.22f;
constexpr float LeastInwardDrift = 0.03f;

} // namespace

Sage::Sage(GunPlayer2D& owner) : Duelist(owner, SecondsBetweenDecisions) {}

void Sage::Decide() {
    if (TryAnswerThreat() || TryBeginTractionLunge()) return;

    const Aim aim = PredictAim();
    // If the present spin will bring the barrel onto the aim by itself, it holds fire, because the
    // recoil of another shot would disturb that.
    if (TryAttack(aim) || SpinReachesAim(gun.Body(), TurnTo(aim), aim.distance)) return;
    if (TryCorrectRange(aim) || TryBeginPickupClaim()) return;
    // After 0.88 seconds without a shot it taps whatever the prospects, to break out of a useless
    // spin.
    if (ShotPreparesAttack(aim) || SecondsSinceShot() >= SagePreparationTimeout) Tap();
}

Vec2 Sage::PushOfShot() const {
    // Falls back on the plain recoil direction when the predicted velocity is too small to have a
    // heading.
    return HeadingOr(VelocityAfterShot(), Duelist::PushOfShot());
}

// True ends the decision, whether a shot was fired or is being held back on purpose.
bool Sage::TryAnswerThreat() {
    const auto threat = senses.FindIncomingThreat(DuelistSenses::ThreatScan::Keen);
    if (!threat) return false;
    const Bullet2D& bullet = *threat->bullet;
    const RigidBody& body = gun.Body();

    const auto approachWith = [&](Vec2 ownVelocity) {
        // Drift divided by the look-ahead is the gun's mean velocity over that time; taking it
        // away leaves the projectile's motion relative to the gun.
        return ThreatVelocity(bullet) - PredictedBodyDrift(body, ownVelocity, SageEvadeLookAhead) / SageEvadeLookAhead;
    };
    const Vec2 offset = body.WorldCenterOfMass() - bullet.Position();
    const Vec2 approach = approachWith(body.velocity);
    // Positive when firing widens the miss: from 0.3 to 0.5 is a gain of 0.2, enough to count as
    // evading.
    const float gain =
        PredictedClearance(offset, approachWith(VelocityAfterShot())) - PredictedClearance(offset, approach);

    // A heavy core shot is met with a counter-shot only if the gun has heavy core charges too.
    const bool outgunned = bullet.IsHeavyCore() && !HasCharges(PowerupType2D::HeavyCore);
    const bool counters = !outgunned && senses.CanShootDown(bullet);
    const bool evades = gain > TellingClearance && ShotStaysInArena();
    if ((counters || evades) && Tap()) return true;

    const float arrival = ClosestApproachTime(offset, approach);
    // When the projectile is close and firing would narrow the miss by more than 0.12, it claims
    // the decision without a shot, so that no later step fires the gun into its path.
    return arrival >= 0 && arrival <= SageEvadeLookAhead && gain < -TellingClearance;
}

bool Sage::TryAttack(const Aim& aim) {
    // The window is an angle in degrees and becomes the least cosine, so a wider window gives a
    // lower bar.
    const float alignment = std::cos(AttackWindow(aim.distance) * DegToRad);
    // The ray follows the barrel, not the aim, because inside the window the two can differ and
    // the shot leaves along the barrel.
    if (!CanAttack(aim, alignment, gun.Weapon().FireDirection() * aim.direction.Length())) return false;
    Tap();
    return true;
}

bool Sage::TryCorrectRange(const Aim& aim) {
    // Tap stands last so that nothing is fired until the other conditions hold.
    return aim.distance >= SageRangeCorrectionDistance && PushIsAlong(aim.direction, SageRangeCorrectionAlignment) &&
           PushIsUseful(aim.direction.Normalized()) && Tap();
}

bool Sage::ShotPreparesAttack(const Aim& aim) const {
    // A positive product means that the recoil would turn the gun the same way as the turn it
    // needs.
    return SecondsSinceShot() >= PreparationDelay && TurnTo(aim) * gun.Weapon().NextRecoilTurnDirectionForAI() > 0 &&
           PushIsAlong(RepositionDirection(aim.distance), EmergencyMovementAlignment) && ShotStaysInArena();
}

Duelist::Aim Sage::PredictAim() const {
    const RigidBody& target = senses.target->Body();
    const Vec2 muzzle = gun.Weapon().MuzzlePosition();
    const Vec2 toTarget = target.WorldCenterOfMass() - muzzle;
    // The lead uses the projectile speed at zero charge, which matches the taps that TryAttack
    // fires.
    return AimAlong(toTarget + PredictedLead(target, muzzle, gun.Weapon().ProjectileSpeedForAI(0)), toTarget.Length());
}

float Sage::TurnTo(const Aim& aim) const {
    return SignedAngle(gun.Weapon().FireDirection(), aim.direction);
}

Vec2 Sage::VelocityAfterShot() const {
    return gun.Weapon().EstimateShotVelocityForAI(gun.Body(), 0);
}

bool Sage::ShotStaysInArena() const {
    const std::optional<Vec2> safe = senses.SafeHalfSize();
    if (!safe) return true;
    const Vec2 now = Abs(senses.ToCenter());
    // The gun's offset from the centre is minus ToCenter, so this is how far out it would be on
    // each axis after the drift.
    const Vec2 then = Abs(PredictedBodyDrift(gun.Body(), VelocityAfterShot(), ArenaLookAhead) - senses.ToCenter());
    const auto passes = [&](float Vec2::*axis) {
        // A gun already outside may still fire if that brings it inwards: with a limit of 8.9 and
        // the gun at 9.2, ending at 9.1 passes and 9.18 does not.
        return then.*axis <= (*safe).*axis || then.*axis < now.*axis - LeastInwardDrift;
    };
    return passes(&Vec2::x) && passes(&Vec2::y);
}

} // namespace Wexmoral::TwoD
