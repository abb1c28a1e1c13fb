/*
 * Computes the velocity and spin that a shot leaves on its gun. VelocityAfter follows one of two
 * models: pure recoil adds the kick and tops up the speed, while the assisted one also steers the
 * old velocity and commits it to the recoil direction. Apply turns the difference into an impulse
 * and then handles the spin.
 */
#include "combat/weapon/shot_recoil.h"

#include "combat/fighter/game_feel.h"
#include "combat/weapon/shot.h"
#include "combat/weapon/weapon_settings.h"
#include "engine/physics/rigid_body.h"

namespace Wexmoral::TwoD::ShotRecoil {
namespace {

constexpr float TractionMinimumSpeedMultiplier = 1.3f;
constexpr float TractionUpwardMultiplier = 0.25f;
// Keeps the inverse mass finite for a body with no mass.
constexpr float MinMass = 1e-4f;

// What a full charge adds to the assisted model's shares.
constexpr float ChargedSteering = 0.12f;
constexpr float ChargedCounterDamping = 0.1f;
constexpr float ChargedCommitment = 0.12f;
constexpr float ChargedAngularDamping = 0.08f;

float MinimumRecoilSpeed(const Shot& shot) {
    return shot.stats.shotMinRecoilSpeed * Lerp(1, shot.stats.chargedRecoilImpulseMultiplier, shot.easedCharge) *
           (shot.traction ? TractionMinimumSpeedMultiplier : 1);
}

Vec2 UpwardImpulse(const Shot& shot) {
    return Vec2::Up * (shot.stats.shotUpwardImpulse * (shot.traction ? TractionUpwardMultiplier : 1));
}

// Moves the velocity towards its part along the direction and leaves that part unchanged. For (3,
// 4) along +x, a share of 0.5 gives (3, 2).
Vec2 WithSidewaysCut(Vec2 velocity, Vec2 direction, float share) {
    return Lerp(velocity, direction * Dot(velocity, direction), share);
}

// Adds just the speed that is lacking along the recoil: with a minimum of 5, a gun at 2 gains 3
// and one at 7 gains nothing.
Vec2 WithMinimumRecoilSpeed(Vec2 velocity, const Shot& shot) {
    const Vec2 direction = shot.RecoilDirection();
    return velocity + direction * std::max(MinimumRecoilSpeed(shot) - Dot(velocity, direction), 0.0f);
}

Vec2 Steered(Vec2 velocity, const Shot& shot) {
    if (!velocity.IsDirection()) return velocity;
    const Vec2 direction = shot.RecoilDirection();
    const float steering = shot.stats.shotVelocitySteering + ChargedSteering * shot.easedCharge;
    const float damping = Clamp01(shot.stats.shotCounterVelocityDamping + ChargedCounterDamping * shot.easedCharge);
    // Speed against the recoil is positive here, otherwise 0. At 4 with a damping of 0.25, the gun
    // still moves against the recoil at 3.
    const float counterSpeed = std::max(-Dot(velocity, direction), 0.0f);
    return WithSidewaysCut(velocity, direction, steering) + direction * (counterSpeed * damping);
}

Vec2 Committed(Vec2 velocity, const Shot& shot) {
    // The cap comes last, so the speed committed to is never above maxMoveSpeed, even when the
    // minimum is.
    const float speed = std::min(std::max(velocity.Length(), MinimumRecoilSpeed(shot)), shot.stats.maxMoveSpeed);
    const float commitment = shot.stats.shotVelocityCommitment + ChargedCommitment * shot.easedCharge;
    return Lerp(velocity, shot.RecoilDirection() * speed, commitment);
}

} // namespace

Vec2 VelocityAfter(const Shot& shot, const WeaponSettings& settings, Vec2 velocity, float mass) {
    const float inverseMass = 1 / std::max(mass, MinMass);
    const Vec2 kick = shot.RecoilDirection() * (shot.recoilImpulse * inverseMass);
    const Vec2 lift = UpwardImpulse(shot) * inverseMass;

    if (GameFeel2D::UsePureRecoil()) {
        if (shot.traction)
            velocity = WithSidewaysCut(velocity, shot.RecoilDirection(), settings.tractionSideVelocityDamping);
        // Lift is added after the top-up, so it does not count towards the minimum speed.
        velocity = WithMinimumRecoilSpeed(velocity + kick, shot) + lift;
    } else {
        // The minimum is checked again at the end because blending in the commitment can leave too
        // little speed along the recoil.
        velocity = WithMinimumRecoilSpeed(Committed(Steered(velocity, shot) + kick + lift, shot), shot);
    }
    // The repulsor's extra kick comes on top of the finished velocity in both models.
    if (shot.repulsor) velocity += kick * std::max(settings.repulsorSelfRecoilMultiplier, 0.0f);
    return velocity;
}

void Apply(const Shot& shot, const WeaponSettings& settings, RigidBody& body, float targetTorque) {
    // Multiplying the change by the mass makes the impulse bring the body to the computed
    // velocity.
    body.AddImpulse((VelocityAfter(shot, settings, body.velocity, body.mass) - body.velocity) * body.mass);

    // A shot never fights the spin that it adds.
    if (targetTorque * body.angularVelocity < 0) body.angularVelocity = 0;
    // Damps the old spin before the new impulse is added, so the shot's own turn keeps its full
    // strength.
    if (!GameFeel2D::UsePureRecoil())
        body.angularVelocity *=
            1 - Clamp01(shot.stats.shotAngularVelocityDamping + ChargedAngularDamping * shot.easedCharge);
    body.AddAngularImpulse(targetTorque);
}

} // namespace Wexmoral::TwoD::ShotRecoil
