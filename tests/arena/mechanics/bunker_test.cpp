/*
 * Takes a bunker through being entered, fired, emptied, hit and left. It faces left and holds two
 * shots, and the fighter starts 0.8 in front of it, so 0.1 s of simulated time is enough to mount.
 * A bunker can become vacant without being destroyed, and the tests keep those two states apart.
 */
#include "arena/mechanics/map_bunker.h"
#include "mechanics_test.h"

namespace Wexmoral::TwoD {
namespace {

class Bunker : public MechanicsTest {
protected:
    MapBunker2D& bunker =
        Place<MapBunker2D>(R"({"type": "bunker", "position": [8, 0], "rotation": 180, "ammoCapacity": 2})");
    GunPlayer2D& gun = Fighter({7.2f, 0});
};

TEST_F(Bunker, FiresFromTheCannonAndEjectsWhenEmpty) {
    RunSeconds(0.1);
    ASSERT_TRUE(gun.IsBunkerMounted());
    EXPECT_TRUE(gun.Object().FindChild("MountedBunkerShell_P1"));
    EXPECT_EQ(gun.Health().CurrentHealth(), 2);

    ASSERT_TRUE(gun.FireForAI(0));
    const Bullet2D& shot = *Bullet2D::GetActiveBullet(0);
    EXPECT_LT(shot.Direction().x, -0.9f);
    EXPECT_LT(shot.Position().x, 7);
    RunSeconds(0.5);
    EXPECT_VEC_NEAR(gun.Body().Position(), (Vec2{7.7f, 0}), 0.001f);

    // FireForAI is asked again until it accepts. That second shot uses up the capacity of 2, which
    // costs the fighter one health and throws it out to the left.
    ASSERT_TRUE(RunUntil([&] { return gun.FireForAI(0); }));
    EXPECT_FALSE(gun.IsBunkerMounted());
    EXPECT_VEC_NEAR(gun.Body().Position(), (Vec2{6.55f, 0}), 0.001f);
    EXPECT_VEC_NEAR(gun.Body().velocity, (Vec2{-1.6f, 0}), 0.001f);
    EXPECT_EQ(gun.Health().CurrentHealth(), 1);
    EXPECT_FALSE(bunker.IsDestroyed());

    // This is 0.6 from the bunker, closer than the 0.8 that mounted at the start, so distance
    // cannot be why it stays vacant.
    gun.Body().SetPosition({7.4f, 0});
    RunSeconds(0.1);
    EXPECT_FALSE(bunker.IsOccupied());
}

TEST_F(Bunker, AHitOnTheShellDestroysItAndThrowsTheFighterOutAlive) {
    RunSeconds(0.1);
    gun.Health().ConfigureShield(false, false, false);
    Shoot({7.7f, 3}, Vec2::Down);
    ASSERT_TRUE(RunUntil([&] { return bunker.IsDestroyed(); }, 1));
    EXPECT_FALSE(gun.IsBunkerMounted());
    EXPECT_FALSE(gun.Health().IsDead());
    EXPECT_EQ(gun.Body().type, BodyType::Dynamic);
    EXPECT_FALSE(gun.VisualMirrored());
    EXPECT_FALSE(bunker.fixedDome.renderer->Enabled());
}

TEST_F(Bunker, RefusesALockedFighterAndSurvivesAnythingButADeath) {
    gun.SetControlLocked(true);
    RunSeconds(0.1);
    EXPECT_FALSE(bunker.IsOccupied());

    gun.SetControlLocked(false);
    RunSeconds(0.1);
    // The fighter is let go but still stands near, so the next 0.1 s mounts it again.
    gun.ReleaseFromBunkerForTransition();
    EXPECT_FALSE(bunker.IsOccupied());
    RunSeconds(0.1);
    ASSERT_TRUE(bunker.IsOccupied());
    // Immediate destruction lets the vacancy be checked with no frame in between.
    gun.Object().DestroyImmediately();
    EXPECT_FALSE(bunker.IsOccupied());
    EXPECT_FALSE(bunker.IsDestroyed());

    GunPlayer2D& next = Fighter({7.2f, 0});
    RunSeconds(0.1);
    Kill(next);
    EXPECT_TRUE(bunker.IsDestroyed());
}

} // namespace
} // namespace Wexmoral::TwoD
