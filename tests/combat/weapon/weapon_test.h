#pragma once

#include "combat/combat_test.h"
#include "engine/scene/world.h"

namespace Wexmoral::TwoD {

/// One weightless gun that faces +x, with the default tuning: mass 0.74, impulse 4.5, lift 0.32, torque 1.02.
class WeaponTest : public CombatTest {
protected:
    WeaponTest() {
        Retune(gun) = TwoDTuning{.gravityScale = 0};
        SlowMotion2D::EnsureInstance().enableSlowMotion = false;
        RunFrames(2);
    }

    bool Fire(float charge01 = 0) { return weapon.Fire(gun, body, charge01); }

    /// Fires without moving the gun.
    bool FireInPlace(float charge01 = 0) {
        const bool fired = Fire(charge01);
        body.Stop();
        return fired;
    }

    /// The seconds until the weapon may fire again.
    double WaitUntilReady() {
        const double start = Time::Now();
        EXPECT_TRUE(RunUntil([&] { return weapon.ReadyToFire(); }));
        return Time::Now() - start;
    }

    GunPlayer2D& gun = AddGun({-4, 0});
    Weapon2D& weapon = gun.Weapon();
    RigidBody& body = gun.Body();
};

} // namespace Wexmoral::TwoD
