/*
 * Drops power-ups above a floor and follows them through falling, landing, being claimed and
 * expiring, then lets the spawner work by itself. The fixture builds the floor and one spawner,
 * and pickups dropped by hand borrow that spawner's settings, so both kinds behave alike.
 */
#include "combat/attachments/powerup_pickup.h"
#include "combat/attachments/powerup_spawner.h"
#include "combat/shots/shots_test.h"

namespace Wexmoral::TwoD {
namespace {

class PickupTest : public ShotsTest {
protected:
    PickupTest() { Wall({}, {30, 0.22f}); }

    Ref<PowerupPickup2D> Drop(PowerupType2D type, Vec2 position) {
        return BuildPickup(type, position, spawner.pickups, nullptr);
    }

    PowerupSpawner2D& spawner = BuildPowerupSpawner();
};

TEST_F(PickupTest, ItLandsAndExpires) {
    const auto pickup = Drop(Laser, {0, 2});
    RunSeconds(11.9);
    EXPECT_TRUE(pickup->IsLanded());
    // The floor is 0.22 thick and centred on zero, so its top is at 0.11; a landed pickup's origin
    // rests 0.42 above that.
    EXPECT_NEAR(pickup->Object().Position().y, 0.11f + 0.42f, 0.08);
    RunSeconds(0.4);
    EXPECT_FALSE(pickup);
}

TEST_F(PickupTest, AShotOrATouchBringsItHome) {
    GunPlayer2D& gun = Gun(2, {-4, 3});
    const auto shotAt = Drop(Laser, {0, 3}), touched = Drop(Shotgun, {-4, 4.2f});
    const auto bullet = Shoot(gun, {-2, 3}, Vec2::Right);
    RunSeconds(2);
    // One check covers all three, since a Ref tests false once its object is gone.
    EXPECT_FALSE(shotAt || touched || bullet);
    EXPECT_TRUE(Inventory(gun).GetMountedAttachment(Laser));
    EXPECT_EQ(gun.Weapon().GetRemainingUses(Shotgun), 20);
}

TEST_F(PickupTest, ItFallsAgainWhenItsClaimerDies) {
    const auto pickup = Drop(Echo, {0, 3});
    Shoot(*blue, {-2, 3}, Vec2::Right);
    ASSERT_TRUE(RunUntil([&] { return pickup->IsClaimed(); }, 1));
    blue->Health().DefeatForDebug(Vec2::Up);
    EXPECT_TRUE(RunUntil([&] { return pickup->IsLanded(); }, 6));
}

TEST_F(PickupTest, AClaimThatTimesOutFallsAgainWithAFreshLifetime) {
    // Blue is too far off to be reached before the claim runs out.
    const auto pickup = Drop(Traction, {0, 3});
    Shoot(*blue, {-2, 3}, Vec2::Right);
    ASSERT_TRUE(RunUntil([&] { return pickup->IsClaimed(); }, 1));
    RunSeconds(3.9);
    EXPECT_TRUE(pickup->IsClaimed());
    // 3.9 s and then 0.2 s bracket the end of the claim at about 4 s.
    RunSeconds(0.2);
    EXPECT_FALSE(pickup->IsClaimed());
    RunSeconds(11.6);
    EXPECT_TRUE(pickup);
    RunSeconds(0.7); // 12 s from the fall, then a fade of 0.22 s
    EXPECT_FALSE(pickup);
}

TEST_F(PickupTest, TheSpawnerWarnsKeepsItsDistanceAndStopsAtTwo) {
    Gun(2, {-2, 4});
    spawner.spawnMinDelay = spawner.spawnMaxDelay = 1;
    spawner.BeginSpawning({-3, -3, 6, 6.7f});
    RunSeconds(2.7);
    ASSERT_TRUE(World::Find("PowerupWarning"));
    EXPECT_FLOAT_EQ(World::Find("PowerupWarning")->Position().y, 4.02f);
    EXPECT_TRUE(World::FindAll<PowerupPickup2D>().empty());

    RunSeconds(9);
    // Nine seconds at a delay of 1 s leave time for more than two, so it is the limit that holds
    // the count.
    EXPECT_EQ(World::FindAll<PowerupPickup2D>().size(), 2u);
    // The gun stands at x = -2, so every pickup must lie more than 2.09 to its right.
    for (const auto* pickup : World::FindAll<PowerupPickup2D>()) EXPECT_GT(pickup->Object().Position().x, 0.09f);
    spawner.StopSpawning();
    RunSeconds(4);
    EXPECT_TRUE(spawner.Object().Children().empty());
}

} // namespace
} // namespace Wexmoral::TwoD
