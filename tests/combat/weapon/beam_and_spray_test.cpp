/*
 * Fires lasers and sprays in a running scene and checks their timing, what they hit, what they
 * cost and what is left after them. A laser first shows a warning, then strikes, then glows out,
 * so most tests read shields just before and just after the moment of the strike. Sprays are
 * followed from the muzzle to walls, shots and the end of their range. Some tests also draw a
 * picture of the scene along the way.
 */
#include "combat/weapon/laser/laser_impact_sparks.h"
#include "combat/weapon/weapon_test.h"
#include "engine/render/sprite_renderer.h"
#include "support/pictures.h"

namespace Wexmoral::TwoD {
namespace {

TEST_F(WeaponTest, ALaserWarnsAndThenPiercesWallsHittingEachGunOnce) {
    SceneObject::Create("Wall").Add<BoxCollider>();
    const Health2D& near = AddFloatingGun({-2.6f, -0.1f}).Health();
    const Health2D& far = AddFloatingGun({3, -0.1f}).Health();
    weapon.ActivateLaser();
    weapon.ActivateShotgun(1);
    FireInPlace();
    RunSeconds(0.3);
    // After 0.3 s the warning is still running and nobody is hurt; within the next 0.1 s the beams
    // strike.
    EXPECT_TRUE(far.HasShield());
    DrawPicture("laser_warning");
    RunSeconds(0.1);
    DrawPicture("laser_fan");
    for (const Health2D* target : {&near, &far}) {
        EXPECT_FALSE(target->HasShield());
        // A second hit on an unshielded gun could kill it, so a living target shows that the fan's
        // beams counted once.
        EXPECT_FALSE(target->IsDead());
    }
}

TEST_F(WeaponTest, ALaserBurstIsPaidForWhenItsLastBeamFires) {
    weapon.ActivateLaser();
    weapon.ActivateTripleShot(1);
    FireInPlace();
    RunSeconds(0.43);
    // The burst is under way at 0.43 s, yet its use is still on the books and the weapon is still
    // busy.
    EXPECT_EQ(weapon.GetRemainingUses(PowerupType2D::TripleShot), 1);
    EXPECT_FALSE(weapon.ReadyToFire());
    RunSeconds(0.1);
    EXPECT_EQ(weapon.GetRemainingUses(PowerupType2D::TripleShot), 0);
}

TEST_F(WeaponTest, TheWarningRunsOnGameTimeAndTheAfterglowOnRealTime) {
    const Health2D& target = AddFloatingGun({2, 0}).Health();
    weapon.ActivateLaser();
    const auto beamAlive = [] { return World::Find("LaserShot2D") != nullptr; };

    // A stopped clock holds the warning, however long, and the beam fires on the first frame that time runs again.
    FireInPlace();
    RunSeconds(0.3);
    Time::SetScale(0);
    RunSeconds(1);
    EXPECT_TRUE(target.HasShield());
    Time::SetScale(1);
    RunSeconds(0.03);
    // 0.3 + 0.03 s of game time is not yet enough, and the next 0.04 s is, which puts the warning
    // between 0.33 and 0.37 s.
    EXPECT_TRUE(target.HasShield());
    RunSeconds(0.04);
    EXPECT_FALSE(target.HasShield());
    RunSeconds(0.52);
    EXPECT_FALSE(beamAlive());

    // Slow motion stretches the warning, but not the afterglow.
    WaitUntilReady();
    // The shield is already gone, so this test counts accepted hits from here on.
    const std::uint32_t hits = target.AcceptedDamageVersion();
    Time::SetScale(0.5f);
    FireInPlace();
    // At half speed 0.6 s gives only 0.3 s of game time. Another 0.15 s brings it to 0.375 s, just
    // past the warning.
    RunSeconds(0.6);
    EXPECT_TRUE(beamAlive());
    EXPECT_EQ(target.AcceptedDamageVersion(), hits);
    RunSeconds(0.15);
    EXPECT_GT(target.AcceptedDamageVersion(), hits);
    // The same real time as at full speed is enough, although only 0.25 s of game time passes.
    RunSeconds(0.5);
    EXPECT_FALSE(beamAlive());
    Time::SetScale(1);
}

TEST_F(WeaponTest, ABeamDiesWithItsShooterButItsSparksPlayOut) {
    const Health2D& target = AddFloatingGun({2, 0}).Health();
    weapon.ActivateLaser();
    FireInPlace();
    // Cancelled during the warning, so the beam must never strike.
    weapon.CancelPendingFire();
    RunSeconds(0.5);
    EXPECT_TRUE(target.HasShield());

    FireInPlace();
    // The shield falling marks the strike; the sparks are looked up just after it.
    ASSERT_TRUE(RunUntil([&] { return !target.HasShield(); }));
    RunFrames(3);
    DrawPicture("laser");
    const Ref<LaserImpactSparks2D> sparks = World::FindFirst<LaserImpactSparks2D>();
    ASSERT_TRUE(sparks);
    // The sparks now have to finish without their shooter.
    gun.Object().Destroy();
    RunSeconds(0.2);
    EXPECT_FALSE(sparks);
}

TEST_F(WeaponTest, ASprayHitsOnceDestroysShotsAndStopsAtWalls) {
    GunPlayer2D& target = AddFloatingGun({-2.2f, 0.6f});
    GunPlayer2D& hidden = AddFloatingGun({-2.4f, -1.2f});
    SceneObject& wall = SceneObject::Create("Wall");
    // A thin ceiling above the hidden gun: it lies at -0.6, between the spray and the gun at -1.2.
    wall.SetPosition({-2, -0.6f});
    wall.Add<BoxCollider>(Vec2{4, 0.1f});
    const Ref<Bullet2D> incoming = Bullet2D::Spawn(
        {.owner = target.Object(), .direction = Vec2::Left, .speed = 2, .sourceTemplate = weapon.bulletTemplate},
        {-1.8f, -0.1f});

    weapon.ActivateRepulsor(1);
    FireInPlace(1);
    RunSeconds(0.3);
    EXPECT_FALSE(target.Health().HasShield());
    EXPECT_FALSE(target.Health().IsDead());
    // The spray faces right, so a positive velocity means that the target was pushed away.
    EXPECT_GT(target.Body().velocity.x, 3);
    EXPECT_TRUE(hidden.Health().HasShield());
    EXPECT_FALSE(incoming);
    // The incoming shot was destroyed before it could reach the shooter.
    EXPECT_TRUE(gun.Health().HasShield());
}

TEST_F(WeaponTest, ASprayEndsAtItsRangeAndGoesBackToThePool) {
    EXPECT_NEAR(weapon.RepulsorRangeForCharge(1, true, true), 4.34f, 1e-4);
    // Emitted directly with a range of 3.1, so the timing below does not depend on the weapon's
    // charge.
    const Ref<RepulsorParticleBurst2D> spray =
        RepulsorParticleBurst2D::Emit(gun, body, {weapon.MuzzlePosition(), Vec2::Right, 3.1f});
    RunSeconds(0.1);
    DrawPicture("spray");
    EXPECT_EQ(spray->ActiveParticleCount(), 49);
    RunSeconds(0.25); // the slowest particle needs 3.1 / 9.8 s
    // Switched off but not destroyed: the Ref still holds, and the object can be used again.
    EXPECT_FALSE(spray->Object().ActiveSelf());
}

TEST_F(WeaponTest, TheBarShowsTheRoundsLeft) {
    for (int i = 0; i < 4; ++i) {
        FireInPlace();
        WaitUntilReady();
    }
    camera->orthographicSize = 1;
    camera->Object().SetPosition(gun.Object().Position());
    DrawPicture("magazine");
    // The rounds go out from the high numbers down: after four shots number 6 is still lit and
    // number 7 is dark.
    EXPECT_TRUE(gun.Object().FindDescendant("MagazineRound6")->Get<SpriteRenderer>()->Enabled());
    EXPECT_FALSE(gun.Object().FindDescendant("MagazineRound7")->Get<SpriteRenderer>()->Enabled());
}

} // namespace
} // namespace Wexmoral::TwoD
