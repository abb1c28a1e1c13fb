/*
 * Turns one shot into changes of a gun's velocity and spin. `ApplyRecoil` stops an opposing spin,
 * lets either the pure or the assisted model push the body, and last corrects the angular impulse.
 * Both models add the impulse at the muzzle point and enforce a minimum speed along the recoil;
 * the assisted one also reshapes the velocity that the gun already had.
 */
#include "combat/fighter/recoil.h"

#include "combat/fighter/game_feel.h"
#include "combat/fighter/tuning.h"
#include "engine/physics/rigid_body.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float TractionMinimumSpeedMultiplier = 1.3f;
constexpr float TractionUpwardMultiplier = 0.25f;

// What a full charge adds to the shares of the assisted model.
constexpr float ChargedSteering = 0.12f;
constexpr float ChargedCounterDamping = 0.1f;
constexpr float ChargedAngularDamping = 0.08f;
constexpr float ChargedCommitment = 0.12f;

/// Takes a share off the velocity across the recoil, and another off a velocity that runs against it.
void Steer(RigidBody& body, Vec2 direction, float sideDamping, float counterDamping) {
    if (!direction.IsDirection()) return;
    const Vec2 axis = direction.Normalized();
    const float along = Dot(axis, body.velocity);
    const Vec2 sideways = body.velocity - axis * along;
    // Only motion against the recoil is damped: at -4 along the axis and a damping of 0.88, -0.48
    // is left.
    const float kept = along < 0 ? 1 - Clamp01(counterDamping) : 1;
    body.velocity = axis * (along * kept) + sideways * (1 - Clamp01(sideDamping));
}

void ApplyMinimumRecoilVelocity(RigidBody& body, const TwoDTuning& tuning, const Recoil& recoil) {
    const Vec2 axis = recoil.direction.DirectionOr(Vec2::Zero);
    // Tops up what is missing and never slows the gun: with a minimum of 3.6, a gun at 2 gains
    // 1.6, and one at -1 gains 4.6.
    const float missing = MinimumRecoilSpeed(tuning, recoil.charge, recoil.traction) - Dot(axis, body.velocity);
    if (missing > 0) body.velocity += axis * missing;
}

void ApplyShotVelocityCommitment(RigidBody& body, const TwoDTuning& tuning, const Recoil& recoil) {
    if (!recoil.direction.IsDirection()) return;
    const float least = MinimumRecoilSpeed(tuning, recoil.charge, recoil.traction);
    // The maximum is applied last, so it wins where the minimum is higher.
    const float speed = std::min(std::max(body.velocity.Length(), least), tuning.MaxMoveSpeed());
    // The share grows with charge, by default from 0.72 to 0.84 at full charge.
    body.velocity = Lerp(body.velocity, recoil.direction.Normalized() * speed,
                         tuning.ShotVelocityCommitment() + ChargedCommitment * recoil.charge);
}

void ApplyPureRecoil(RigidBody& body, const TwoDTuning& tuning, const Recoil& recoil) {
    // Steering comes before the impulse, so that it damps the old motion and not the recoil
    // itself.
    if (recoil.traction) Steer(body, recoil.direction, recoil.tractionSideVelocityDamping, 0);
    body.AddImpulseAt(recoil.impulse, recoil.worldPoint);
    ApplyMinimumRecoilVelocity(body, tuning, recoil);
    // Added after the minimum speed, so the lift does not count towards it.
    body.AddImpulse(Vec2::Up * ShotUpwardImpulse(tuning, recoil.traction));
}

void ApplyAssistedRecoil(RigidBody& body, const TwoDTuning& tuning, const Recoil& recoil) {
    if (body.velocity.IsDirection()) {
        Steer(body, recoil.direction, tuning.ShotVelocitySteering() + ChargedSteering * recoil.charge,
              tuning.ShotCounterVelocityDamping() + ChargedCounterDamping * recoil.charge);
    }
    body.angularVelocity *= 1 - Clamp01(tuning.ShotAngularVelocityDamping() + ChargedAngularDamping * recoil.charge);
    body.AddImpulseAt(recoil.impulse, recoil.worldPoint);
    body.AddImpulse(Vec2::Up * ShotUpwardImpulse(tuning, recoil.traction));
    ApplyShotVelocityCommitment(body, tuning, recoil);
    // Comes last because the blend before it can leave the gun below the minimum.
    ApplyMinimumRecoilVelocity(body, tuning, recoil);
}

} // namespace

void ApplyRecoil(RigidBody& body, const TwoDTuning& tuning, const Recoil& recoil) {
    // A negative product means that the signs differ.
    if (recoil.targetTorque * body.angularVelocity < 0) body.angularVelocity = 0;

    if (GameFeel2D::UsePureRecoil()) {
        ApplyPureRecoil(body, tuning, recoil);
    } else {
        ApplyAssistedRecoil(body, tuning, recoil);
    }
    // The impulse at `worldPoint` has already turned the body by its own lever, so only the
    // difference is added. With a target of 1.02 and 0.3 from the push, that is 0.72.
    body.AddAngularImpulse(recoil.targetTorque - CalculateTorqueImpulse(body, recoil.worldPoint, recoil.impulse));
}

float MinimumRecoilSpeed(const TwoDTuning& tuning, float charge, bool traction) {
    // With the default tuning a full charge gives 3.6 * 1.45 = 5.22, and traction raises that to
    // about 6.79.
    return tuning.ShotMinRecoilSpeed() * Lerp(1, tuning.ChargedRecoilImpulseMultiplier(), charge) *
           (traction ? TractionMinimumSpeedMultiplier : 1);
}

float ShotUpwardImpulse(const TwoDTuning& tuning, bool traction) {
    return tuning.ShotUpwardImpulse() * (traction ? TractionUpwardMultiplier : 1);
}

float CalculateTorqueImpulse(const RigidBody& body, Vec2 worldPoint, Vec2 impulse) {
    return Cross(worldPoint - body.WorldCenterOfMass(), impulse);
}

void ApplyAttachmentRecoilPulse(RigidBody& body, Vec2 direction, float impulse) {
    if (impulse > 0) body.AddImpulse(direction.DirectionOr(Vec2::Zero) * impulse);
}

} // namespace Wexmoral::TwoD
