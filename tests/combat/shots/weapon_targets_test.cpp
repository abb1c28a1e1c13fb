/*
 * Fires lasers and repulsor sprays from one gun at covers, pickups, shields and modules in front
 * of it, and counts what each target loses. Attachments are applied through the inventory, then
 * FireAndWait fires and lets the shot play out before the results are read. The last test measures
 * how often a shot at an opponent slows time.
 */
#include "combat/attachments/powerup_spawner.h"
#include "combat/shots/shots_test.h"

namespace Wexmoral::TwoD {
namespace {

/// What beams, sprays and the prediction do with the things in front of a gun that faces +x.
class WeaponTargetsTest : public ShotsTest {
protected:
    void FireAndWait(float charge01 = 0) {
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_TRUE(shooter.FireForAI(charge01));
        RunSeconds(0.6);
    }

    GunPlayer2D& shooter = Gun(2, {});
};

TEST_F(WeaponTargetsTest, ALaserFanClaimsAPickupAndCostsACoverOnePoint) {
    PickupSettings hovering = BuildPowerupSpawner().pickups;
    // Without gravity the pickup stays at barrel height, behind the cover and in the beam's path.
    hovering.fallGravityScale = 0;
    BuildPickup(Ricochet, {4, BarrelY}, hovering, nullptr);
    const auto cover = Cover({2, 0}, 3);
    const Health2D& behind = Gun(3, {6, 0}).Health();

    Inventory(shooter).Apply(Laser);
    Inventory(shooter).Apply(Shotgun);
    FireAndWait();
    // Several beams cross the cover, but together they take one point.
    EXPECT_EQ(cover->RemainingDurability(), 2);
    EXPECT_FALSE(behind.HasShield());
    EXPECT_TRUE(RunUntil([&] { return Inventory(shooter).GetMountedAttachment(Ricochet); }, 3));
}

TEST_F(WeaponTargetsTest, AShieldThatTakesABeamSparesItsModule) {
    // Turned so that the beam comes through the grip and the body before the module on top.
    GunPlayer2D& target = Gun(3, {3, 0}, -90);
    Inventory(target).Apply(AdvancedShield);
    RunFrames(2);
    const Ref module = Inventory(target).GetMountedAttachment(AdvancedShield);
    const int durability = module->Durability();
    // The barrel is BarrelY above the origin, so this lines the beam up with the module's centre.
    shooter.Object().SetPosition({0, module->Hitbox().Bounds().Center().y - BarrelY});

    Inventory(shooter).Apply(Laser);
    FireAndWait();
    EXPECT_EQ(target.Health().ShieldCharges(), 1);
    ASSERT_TRUE(Inventory(target).GetMountedAttachment(AdvancedShield));
    EXPECT_EQ(module->Durability(), durability);
}

TEST_F(WeaponTargetsTest, ASprayHitsACoverOnceAndBreaksTheBayonetOfAVulnerableGun) {
    Inventory(shooter).Apply(Repulsor);
    const auto cover = Cover({2, 0}, 5);
    FireAndWait(1);
    EXPECT_EQ(cover->RemainingDurability(), 3);
    // Cleared away so that it cannot shield the gun placed next.
    cover->Object().Destroy();

    GunPlayer2D& target = Gun(3, {2.6f, 0}, 180);
    Inventory(target).Apply(Bayonet);
    // The invincible round comes first, as the bayonet must still be there for the round that
    // breaks it.
    for (const bool invincible : {true, false}) {
        target.Health().SetInvincible(invincible);
        FireAndWait(1);
        EXPECT_EQ(Inventory(target).GetMountedAttachment(Bayonet) != nullptr, invincible);
    }
}

TEST_F(WeaponTargetsTest, OneInThreeShotsAtAnOpponentSlowsTime) {
    SlowMotion2D::EnsureInstance().enableSlowMotion = true;
    const auto pulsesIn = [&](int shots) {
        int pulses = 0;
        for (int i = 0; i < shots; ++i) {
            // Makes the gun ready again at once, so every pass fires.
            shooter.Weapon().ResetRuntimeCombatState();
            shooter.FireForAI(0);
            Bullet2D::CleanupAllActiveBullets();
            RunFrames(2);
            pulses += Time::Scale() < 1;
            SlowMotion2D::ResetToNormal();
        }
        return pulses;
    };
    EXPECT_EQ(pulsesIn(30), 0);
    Gun(3, {6, 0});
    // Independent draws at one in three would spread by about 8 around 100, so 30 leaves ample
    // room for chance.
    EXPECT_NEAR(pulsesIn(300), 100, 30);
}

} // namespace
} // namespace Wexmoral::TwoD
