/*
 * Gathers one weapon's shot figures from a single source and then scales three of them. A weapon
 * with a tuning object takes each figure from it; without one the weapon's own settings serve, and
 * whatever they lack keeps the struct's defaults. The modifiers and the gun-feel preset are
 * multiplied in last, so they act on both sources alike.
 */
#include "combat/weapon/weapon_stats.h"

#include "combat/fighter/gun_feel_preset.h"
#include "combat/fighter/tuning.h"
#include "combat/weapon/weapon.h"

namespace Wexmoral::TwoD {
namespace {

WeaponStats FromTuning(const TwoDTuning& tuning) {
    return {
        .bulletSpeed = tuning.BulletSpeed(),
        .bulletLifetime = tuning.BulletLifetime(),
        .recoilImpulse = tuning.RecoilImpulse(),
        .recoilTorque = tuning.RecoilTorque(),
        .shotUpwardImpulse = tuning.ShotUpwardImpulse(),
        .fireCooldown = tuning.FireCooldown(),
        .baseDamage = tuning.BulletDamage(),
        .chargedBulletSpeedMultiplier = tuning.ChargedBulletSpeedMultiplier(),
        .chargedRecoilImpulseMultiplier = tuning.ChargedRecoilImpulseMultiplier(),
        .chargedRecoilTorqueMultiplier = tuning.ChargedRecoilTorqueMultiplier(),
        .shotVelocitySteering = tuning.ShotVelocitySteering(),
        .shotCounterVelocityDamping = tuning.ShotCounterVelocityDamping(),
        .shotVelocityCommitment = tuning.ShotVelocityCommitment(),
        .shotAngularVelocityDamping = tuning.ShotAngularVelocityDamping(),
        .shotMinRecoilSpeed = tuning.ShotMinRecoilSpeed(),
        .maxMoveSpeed = tuning.MaxMoveSpeed(),
    };
}

// The figures left out here, such as the charged multipliers, keep their defaults. A damage of 0
// becomes 1, and an upward impulse of -2 becomes 0.
WeaponStats FromSettings(const WeaponSettings& settings) {
    return {
        .bulletSpeed = settings.bulletSpeed,
        .bulletLifetime = settings.bulletLifetime,
        .recoilImpulse = settings.recoilImpulse,
        .recoilTorque = settings.recoilTorque,
        .shotUpwardImpulse = std::max(settings.shotUpwardImpulse, 0.0f),
        .fireCooldown = settings.fireCooldown,
        .baseDamage = std::max(settings.damage, 1),
    };
}

} // namespace

WeaponStats WeaponStats::Of(const Weapon2D& weapon) {
    WeaponStats stats = weapon.tuning ? FromTuning(*weapon.tuning) : FromSettings(weapon.settings);
    stats.bulletSpeed *= weapon.Modifiers().progressionBulletSpeedMultiplier;
    // An impulse of 10 with a progression multiplier of 1.2 and a preset multiplier of 0.5 ends at
    // 6. Torque below takes the preset alone.
    stats.recoilImpulse *= weapon.Modifiers().progressionRecoilMultiplier * GunFeelPresetRuntime2D::RecoilMultiplier();
    stats.recoilTorque *= GunFeelPresetRuntime2D::TorqueMultiplier();
    return stats;
}

} // namespace Wexmoral::TwoD
