/*
 * Holds the numbers for a gun's movement, shots, charge and breakup, with defaults in public
 * fields. A field can take any value; its getter brings that into a usable range at each read and
 * leaves the field as it is. Some getters build on others, so charge times and spin limits stay
 * consistent when only one of them is changed. `ChargeAfter` and `HoldTimeFor` convert between
 * hold time and charge over the same range.
 */
#pragma once

#include <memory>

#include "engine/math/scalar.h"

namespace Wexmoral::TwoD {

/// How guns move, charge and break. Fighters and their weapons share one, and read it through the clamping getters.
/// Lengths are world units, angles degrees and times seconds.
class TwoDTuning {
public:
    /// The values that the game is played with.
    static std::shared_ptr<const TwoDTuning> Shipped();

    // Body
    int maxHealth = 1;
    float bodyDrag = 0.12f;
    float gravityScale = 0.36f;
    float bodyBounciness = 0.32f;
    float bodyFriction = 0.24f;
    float playerMass = 0.74f;
    float maxMoveSpeed = 9;                 ///< a soft limit
    float softSpeedDamping = 5.5f;          ///< per second: how fast a higher speed decays to that limit
    // By default 9 * 1.35 = 12.15 units a second.
    float emergencySpeedMultiplier = 1.35f; ///< the hard limit, as a multiple of the soft one
    float angularDrag = 0.85f;
    float maxAngularSpeed = 560;
    float angularBrake = 0; ///< degrees a second squared

    // The gun's own bounce, on top of its material's
    float collisionBounceBoost = 0;
    float collisionBounceMinSpeed = 1.35f;
    float collisionBounceMaxSpeedMultiplier = 1.18f;
    float collisionBounceVelocityBlend = 0; ///< 0 switches it off

    // An uncharged shot
    float bulletSpeed = 6.2f;
    float bulletLifetime = 2.5f;
    float recoilImpulse = 4.5f;
    float shotUpwardImpulse = 0.32f;
    float recoilTorque = 1.02f;
    float fireCooldown = 0.2f;
    int bulletDamage = 1;

    // Charge
    float chargeDeadZone = 0.08f; ///< a hold this short still has no charge
    // Counted from the press and not from the end of the dead zone, so by default the charge
    // builds over 0.65 - 0.08 = 0.57 seconds.
    float chargeFullTime = 0.65f;
    float chargeAngularDrag = 1.35f;
    float chargeAngularBrake = 420;
    float chargeMoveBrake = 6.5f;
    float chargeStableMoveSpeed = 1.6f;
    float chargeMaxAngularSpeed = 230;
    float aimAssistStrength = 3.2f;
    float aimAssistMaxAngle = 34;
    float aimAssistDistance = 7.5f;
    float chargedBulletSpeedMultiplier = 1.45f;
    // `MinimumRecoilSpeed` reaches this factor at full charge and blends from 1 below it: half a
    // charge gives 1.225.
    float chargedRecoilImpulseMultiplier = 1.45f;
    float chargedRecoilTorqueMultiplier = 0.85f;

    // Recoil. The four shares serve the assisted fire model only.
    float shotMinRecoilSpeed = 3.6f;
    // The recoil code adds a further share to each of these four with charge. At full charge
    // steering comes to 0.7 + 0.12 = 0.82 and counter damping to 0.88 + 0.1 = 0.98.
    float shotVelocitySteering = 0.7f;
    float shotCounterVelocityDamping = 0.88f;
    float shotVelocityCommitment = 0.72f;
    float shotAngularVelocityDamping = 0.34f;

    // Aim line
    float aimLineDelay = 0.28f;
    float aimLineFadeTime = 0.18f;
    float aimLineLength = 6.8f;
    float aimLineStartWidth = 0.045f;
    float aimLineEndWidth = 0.008f;

    // The pieces of a broken gun
    float scatterImpulse = 5;
    float scatterTorque = 320;
    float pieceLifetime = 1.5f;

    int MaxHealth() const { return std::max(maxHealth, 1); }
    float BodyDrag() const { return std::max(bodyDrag, 0.0f); }
    float GravityScale() const { return std::max(gravityScale, 0.0f); }
    // Shares are held to 0..1 at both ends, unlike most values here, which have a lower bound
    // only.
    float BodyBounciness() const { return Clamp01(bodyBounciness); }
    float BodyFriction() const { return Clamp01(bodyFriction); }
    // Kept above zero, since an impulse changes velocity in inverse proportion to mass.
    float PlayerMass() const { return std::max(playerMass, 0.05f); }
    float MaxMoveSpeed() const { return std::max(maxMoveSpeed, 0.1f); }
    float SoftSpeedDamping() const { return std::max(softSpeedDamping, 0.0f); }
    // At least 1, so that the hard limit cannot fall below the soft one.
    float EmergencySpeedMultiplier() const { return std::max(emergencySpeedMultiplier, 1.0f); }
    float AngularDrag() const { return std::max(angularDrag, 0.0f); }
    // Zero or less does not mean a gun that cannot spin: it selects 540, which differs from the
    // field's default of 560.
    float MaxAngularSpeed() const { return maxAngularSpeed > 0 ? maxAngularSpeed : 540; }
    float AngularBrake() const { return std::max(angularBrake, 0.0f); }

    float CollisionBounceBoost() const { return std::max(collisionBounceBoost, 0.0f); }
    float CollisionBounceMinSpeed() const { return std::max(collisionBounceMinSpeed, 0.0f); }
    // Below 1 this would turn a limit on the gain into a loss of speed, so 1 is the least.
    float CollisionBounceMaxSpeedMultiplier() const { return std::max(collisionBounceMaxSpeedMultiplier, 1.0f); }
    float CollisionBounceVelocityBlend() const { return Clamp01(collisionBounceVelocityBlend); }

    float BulletSpeed() const { return std::max(bulletSpeed, 0.01f); }
    float BulletLifetime() const { return std::max(bulletLifetime, 0.1f); }
    float RecoilImpulse() const { return std::max(recoilImpulse, 0.0f); }
    float ShotUpwardImpulse() const { return std::max(shotUpwardImpulse, 0.0f); }
    float RecoilTorque() const { return std::max(recoilTorque, 0.0f); }
    // Even a cooldown set to zero leaves 0.02 seconds.
    float FireCooldown() const { return std::max(fireCooldown, 0.02f); }
    int BulletDamage() const { return std::max(bulletDamage, 1); }

    float ChargeDeadZone() const { return std::max(chargeDeadZone, 0.0f); }
    // Stays 0.02 seconds above the dead zone, so the range in `ChargeAfter` never shrinks to
    // nothing. A dead zone of 0.08 with a full time of 0.05 gives 0.10.
    float ChargeFullTime() const { return std::max(chargeFullTime, ChargeDeadZone() + 0.02f); }
    float ChargeAngularDrag() const { return std::max(chargeAngularDrag, 0.0f); }
    float ChargeAngularBrake() const { return std::max(chargeAngularBrake, 0.0f); }
    float ChargeMoveBrake() const { return std::max(chargeMoveBrake, 0.0f); }
    float ChargeStableMoveSpeed() const { return std::max(chargeStableMoveSpeed, 0.0f); }
    float ChargeMaxAngularSpeed() const {
        // Zero or less means no limit of its own for the charge: the general one applies, with its
        // own fallback.
        return chargeMaxAngularSpeed > 0 ? chargeMaxAngularSpeed : MaxAngularSpeed();
    }
    float AimAssistStrength() const { return std::max(aimAssistStrength, 0.0f); }
    float AimAssistMaxAngle() const { return std::max(aimAssistMaxAngle, 0.0f); }
    float AimAssistDistance() const { return std::max(aimAssistDistance, 0.0f); }
    // At least 1, so a charge cannot make a bullet slower. The two recoil factors below may go
    // down to 0 and so can weaken the recoil.
    float ChargedBulletSpeedMultiplier() const { return std::max(chargedBulletSpeedMultiplier, 1.0f); }
    float ChargedRecoilImpulseMultiplier() const { return std::max(chargedRecoilImpulseMultiplier, 0.0f); }
    float ChargedRecoilTorqueMultiplier() const { return std::max(chargedRecoilTorqueMultiplier, 0.0f); }

    float ShotMinRecoilSpeed() const { return std::max(shotMinRecoilSpeed, 0.0f); }
    // Clamped before the charge's extra share is added, so the sum can pass 1; `Steer` clamps it
    // again.
    float ShotVelocitySteering() const { return Clamp01(shotVelocitySteering); }
    float ShotCounterVelocityDamping() const { return Clamp01(shotCounterVelocityDamping); }
    float ShotVelocityCommitment() const { return Clamp01(shotVelocityCommitment); }
    float ShotAngularVelocityDamping() const { return Clamp01(shotAngularVelocityDamping); }

    float AimLineDelay() const { return std::max(aimLineDelay, 0.0f); }
    // A positive least time lets a fade be divided by it.
    float AimLineFadeTime() const { return std::max(aimLineFadeTime, 0.01f); }
    float AimLineLength() const { return std::max(aimLineLength, 0.1f); }
    float AimLineStartWidth() const { return std::max(aimLineStartWidth, 0.001f); }
    float AimLineEndWidth() const { return std::max(aimLineEndWidth, 0.001f); }

    float ScatterImpulse() const { return std::max(scatterImpulse, 0.0f); }
    float ScatterTorque() const { return std::max(scatterTorque, 0.0f); }
    float PieceLifetime() const { return std::max(pieceLifetime, 0.1f); }

    /// The charge, 0..1, of a press that was held this long.
    float ChargeAfter(float heldSeconds) const { return InverseLerp(ChargeDeadZone(), ChargeFullTime(), heldSeconds); }
    // The inverse of `ChargeAfter` within 0..1: by default a charge of 0.5 takes 0.08 + 0.57 / 2 =
    // 0.365 seconds. A charge of 0 gives the end of the dead zone, not 0.
    float HoldTimeFor(float charge01) const { return Lerp(ChargeDeadZone(), ChargeFullTime(), charge01); }
};

} // namespace Wexmoral::TwoD
