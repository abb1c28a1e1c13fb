#pragma once

#include "engine/math/vec2.h"

namespace Wexmoral::TwoD {

/// What a gun's template says about its weapon. Times are seconds of game time.
struct WeaponSettings {
    /// On the gun as it faces +x.
    Vec2 underbarrelMuzzleLocalPosition{0.61f, -0.02f};

    // A tuning asset replaces these seven.
    float bulletSpeed = 6.2f;
    float bulletLifetime = 2.5f;
    float recoilImpulse = 4.5f;
    float shotUpwardImpulse = 0.32f;
    float recoilTorque = 3;
    float fireCooldown = 0.2f;
    int damage = 1;

    float laserTelegraphDelay = 0.35f;
    /// Only lengthens the time after which a forgotten beam is removed.
    float laserBeamVisibleTime = 0.24f;
    float laserRange = 36;
    float shotgunLaserRange = 8.5f;
    float tripleShotLaserRange = 14;
    float laserTelegraphWidth = 0.018f;
    float laserBeamWidth = 0.28f;
    float laserFireCooldown = 0.42f;
    float laserRapidFireCooldown = 0.32f;
    float shotgunLaserFireCooldown = 0.52f;
    float shotgunLaserRapidFireCooldown = 0.4f;

    float tripleShotBurstInterval = 0.065f;
    float tripleShotFollowupRecoilMultiplier = 0.35f;

    float shotgunFireCooldown = 0.28f;
    float shotgunRapidFireCooldown = 0.21f;

    float repulsorRange = 3.1f; ///< at full charge
    float repulsorMinRange = 2;
    float repulsorHalfAngle = 60;
    int repulsorDamage = 2;
    float repulsorTargetImpulse = 7;
    float repulsorSelfRecoilMultiplier = 2.2f;
    float repulsorFireCooldown = 0.5f;
    float repulsorRapidFireCooldown = 0.4f;
    bool debugShowRepulsorRange = false;

    float echoDelay = 0.42f;

    float tractionImpulseMultiplier = 2;
    float tractionTorqueMultiplier = 0.75f;
    float tractionSideVelocityDamping = 0.3f;

    int baseMagazineCapacity = 10;
    float baseMagazineReloadSeconds = 1.5f;

    float LaserTelegraphDelay() const { return std::max(laserTelegraphDelay, 0.01f); }
    float LaserTelegraphWidth() const { return std::max(laserTelegraphWidth, 0.005f); }
    float LaserBeamWidth() const { return std::max(laserBeamWidth, LaserTelegraphWidth()); }
    float LaserRangeForShot(bool shotgun, bool tripleShot) const {
        return std::max(1.0f, shotgun ? shotgunLaserRange : tripleShot ? tripleShotLaserRange : laserRange);
    }
    int BaseMagazineCapacity() const { return std::max(baseMagazineCapacity, 1); }
    float ReloadSeconds() const { return std::max(baseMagazineReloadSeconds, 0.1f); }
};

/// What the campaign does to a weapon: the geometry of special enemy guns, and a roguelike run's bonuses.
struct WeaponModifiers {
    float permanentLaserWidthMultiplier = 1;
    float permanentRepulsorRangeMultiplier = 1;

    float progressionBulletSpeedMultiplier = 1;
    float progressionRecoilMultiplier = 1;
    float progressionFireCooldownMultiplier = 1;
    int progressionDamageBonus = 0;
    float progressionProjectileScaleMultiplier = 1;
    float progressionRicochetChance = 0;
};

} // namespace Wexmoral::TwoD
