#pragma once

namespace Wexmoral::TwoD {

class Weapon2D;

/// A weapon's figures for an uncharged plain shot, with its tuning, its modifiers and the gun-feel preset applied.
/// The defaults serve a weapon that has no tuning asset.
struct WeaponStats {
    static WeaponStats Of(const Weapon2D& weapon);

    float bulletSpeed = 0;
    float bulletLifetime = 0;
    float recoilImpulse = 0;
    float recoilTorque = 0;
    float shotUpwardImpulse = 0;
    float fireCooldown = 0;
    int baseDamage = 1;

    float chargedBulletSpeedMultiplier = 1.45f;
    float chargedRecoilImpulseMultiplier = 1.45f;
    float chargedRecoilTorqueMultiplier = 0.85f;

    float shotVelocitySteering = 0.7f;
    float shotCounterVelocityDamping = 0.88f;
    float shotVelocityCommitment = 0.72f;
    float shotAngularVelocityDamping = 0.42f;
    float shotMinRecoilSpeed = 3.6f;
    float maxMoveSpeed = 9;
};

} // namespace Wexmoral::TwoD
