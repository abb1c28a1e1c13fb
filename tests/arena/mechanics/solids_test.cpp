/*
 * Places one solid map obstacle per test from a JSON description, acts on it with shots, fighters
 * or direct hit calls, steps simulated time and then reads the component's state, colliders and
 * positions. Values that the JSON leaves out come from the component's defaults, so several
 * expected numbers pin those defaults. Objects that are expected to go are held in a Ref, which
 * tests false once they are destroyed.
 */
#include "arena/mechanics/clockwork_shutter.h"
#include "arena/mechanics/destructible_cover.h"
#include "arena/mechanics/map_momentum_balance.h"
#include "arena/mechanics/map_overload_screen.h"
#include "arena/mechanics/map_phase_barrier.h"
#include "arena/mechanics/rotating_platform.h"
#include "mechanics_test.h"

namespace Wexmoral::TwoD {
namespace {

using Solids = MechanicsTest;
using BarrierState = MapPhaseBarrier2D::BarrierState;

TEST_F(Solids, CoverCracksOncePerShotAndThenFallsApart) {
    const Ref<DestructibleCover2D> cover =
        Place<DestructibleCover2D>(R"({"type": "cover", "size": [0.5, 4], "durability": 3})");
    // Both shots carry id 7 and strike different spots, yet together they cost one point: 3 goes
    // to 2, not to 1.
    Shoot({-2, 1}, Vec2::Right, 7);
    Shoot({-2, -1}, Vec2::Right, 7);
    RunSeconds(0.3);
    EXPECT_EQ(cover->RemainingDurability(), 2);
    EXPECT_TRUE(cover->crackRenderers[0]->Enabled());
    EXPECT_FALSE(cover->crackRenderers[1]->Enabled());

    cover->TryHitByMelee(Vec2::Right, {}, 0);
    cover->TryHitByShockwave(Vec2::Right, {}, 1);
    cover->TryHitByShockwave(Vec2::Right, {}, 1);
    EXPECT_TRUE(cover->IsBroken());
    EXPECT_TRUE(cover->Object().Get<Collider>()->Enabled());
    const Ref<SceneObject> debris = map->FindChild("CoverFragments");
    ASSERT_EQ(debris->Children().size(), 4u);
    // Four fragments split the 0.5 by 4 box two by two, so a cell is 0.25 by 2 and the last one,
    // at the upper right, is centred on (0.125, 1).
    EXPECT_VEC_NEAR(debris->Children()[3]->Position(), (Vec2{0.125f, 1}), 0.001f);
    RunSeconds(0.05);
    EXPECT_FALSE(cover);
    RunSeconds(1.3);
    EXPECT_FALSE(debris);
}

TEST_F(Solids, CoverShattersUpwardsWhenTheHitHasNoDirection) {
    Place<DestructibleCover2D>(R"({"type": "cover", "size": [3, 1], "fragments": 16})").TryHitByMelee({}, {}, 1);
    const auto shards = map->FindChild("CoverFragments")->GetAllInChildren<RigidBody>();
    ASSERT_EQ(shards.size(), 16u);
    EXPECT_VEC_NEAR(shards.front()->Position(), (Vec2{-1.31f, -0.25f}), 0.07f);
    EXPECT_VEC_NEAR(shards.back()->Position(), (Vec2{1.31f, 0.25f}), 0.07f);
    for (const RigidBody* shard : shards) EXPECT_GT(shard->velocity.y, 0);
}

TEST_F(Solids, ShutterCyclesFromItsPhaseAndRestsWhenAsleep) {
    auto& shutter = Place<ClockworkShutter2D>(
        R"({"type": "shutter", "size": [0.4, 2], "position": [1, -2], "to": [1, 2], "phaseOffset": 1.5})");
    // The phase offset makes it start at `to`; 2.8 s later it is at `position`, and 1.4 s after
    // that it is half way between them, at y 0.
    EXPECT_VEC_NEAR(shutter.shutterBody->Position(), (Vec2{1, 2}), 0.001f);
    RunSeconds(2.8);
    EXPECT_VEC_NEAR(shutter.shutterBody->Position(), (Vec2{1, -2}), 0.01f);
    RunSeconds(1.4);
    EXPECT_NEAR(shutter.shutterBody->Position().y, 0, 0.1f);
    shutter.SetMapActive(false);
    RunSeconds(0.1);
    // Asleep, it goes back to `position`, not to the point where its phase offset had started it.
    EXPECT_VEC_NEAR(shutter.Object().Position(), (Vec2{1, -2}), 0.001f);
}

TEST_F(Solids, PlatformTurnsSteadily) {
    const SceneObject& platform = Place<RotatingPlatform2D>(R"({"type": "platform", "size": [3, 0.3]})").Object();
    RunSeconds(2);
    EXPECT_NEAR(platform.Rotation(), 70, 1.5f);
}

TEST_F(Solids, BarrierWaitsForAFighterInsideItButNotForOneBesideIt) {
    // Turned upright: a test box that was turned twice would lie across it, and get both fighters wrong.
    auto& barrier =
        Place<MapPhaseBarrier2D>(R"({"type": "phaseBarrier", "size": [5, 0.4], "rotation": 90, "phaseOffset": 0.5})");
    // Upright, the box covers x -0.2 to 0.2 and y -2.5 to 2.5, so (2, 0) is beside it and (0, 2)
    // inside. Lying across, it would be the other way round.
    Fighter({2, 0});
    RigidBody& inside = Fighter({0, 2}).Body();
    RunSeconds(1);
    EXPECT_EQ(barrier.State(), BarrierState::Warning);
    EXPECT_FALSE(barrier.barrierCollider->Enabled());

    inside.SetPosition({-3, 2});
    ASSERT_TRUE(RunUntil([&] { return barrier.State() == BarrierState::Solid; }, 0.2));
    EXPECT_TRUE(barrier.barrierCollider->Enabled());
    RunSeconds(2.7);
    EXPECT_EQ(barrier.State(), BarrierState::Intangible);
    EXPECT_FALSE(barrier.barrierCollider->Enabled());
}

TEST_F(Solids, BarrierOutlineFollowsItsBox) {
    auto& barrier = Place<MapPhaseBarrier2D>(R"({"type": "phaseBarrier", "size": [0.5, 4]})");
    const auto dashes = [&] { return barrier.Object().FindChild("IntangibleDashedOutline")->Children().size(); };
    // Opposite sides carry equal counts: 15 dashes for a length of 4 and 3 for 0.5, so 36 in all.
    // At 5.2 the long sides take 20.
    EXPECT_EQ(dashes(), 2u * (15 + 3));
    barrier.barrierCollider->SetSize({0.5f, 5.2f});
    RunFrames();
    EXPECT_EQ(dashes(), 2u * (20 + 3));

    // With nothing to draw dashes with, the old ones go and no new ones come.
    barrier.visualRenderers.front().renderer->sprite = nullptr;
    barrier.barrierCollider->SetSize({0.5f, 3});
    RunFrames();
    EXPECT_FALSE(barrier.Object().FindChild("IntangibleDashedOutline"));
}

TEST_F(Solids, OverloadScreenStopsFightersButNotShots) {
    Place<MapOverloadScreen2D>(R"({"type": "overloadScreen"})");
    RigidBody& body = Fighter({-2, 2}).Body();
    body.velocity = {6, 0};
    const Ref<Bullet2D> shot = Shoot({-2, -2}, Vec2::Right);
    RunSeconds(0.6);
    EXPECT_LT(body.Position().x, -0.56f);
    EXPECT_GT(shot->Position().x, 2);
}

TEST_F(Solids, BalanceLimitsWhatOneShotAddsAndComesToRest) {
    auto& balance = Place<MapMomentumBalance2D>(R"({"type": "balance"})");
    const auto hit = [&](std::uint32_t shotId, float x, BulletBehavior2D behavior = BulletBehavior2D::Standard) {
        balance.TryApplyBulletImpact(shotId, *balance.beamCollider, {x, 0}, {0, 10}, behavior);
        return balance.AngularSpeed();
    };
    // A standard hit here would add 15, and a heavy core adds 1.65 times that, 24.75. Shot 1 hits
    // again further out but is held at 32, and its hit on the other arm takes nothing off. Shot 2
    // adds again, as far as 48.
    EXPECT_FLOAT_EQ(hit(1, 1, BulletBehavior2D::HeavyCore), 15 * 1.65f);
    EXPECT_FLOAT_EQ(hit(1, 3), 32);
    EXPECT_FLOAT_EQ(hit(1, -3), 32);
    EXPECT_FLOAT_EQ(hit(2, 3), 48);
    RunSeconds(9);
    EXPECT_EQ(balance.AngularSpeed(), 0);
    // It turns 210 degrees before it stops, and the angle is read within half a turn either way,
    // hence -150.
    EXPECT_NEAR(balance.RelativeAngle(), 210 - 360, 1);
    balance.SetMapActive(false);
    EXPECT_EQ(balance.Object().Rotation(), 0);
}

TEST_F(Solids, BalanceStopsShortOfAFighterAndYieldsToOneThatLandsOnIt) {
    auto& balance = Place<MapMomentumBalance2D>(R"({"type": "balance"})");
    RigidBody& body = Fighter({3, 1.2f}).Body();
    Shoot({2, -2}, Vec2::Up, 1);
    ASSERT_TRUE(RunUntil([&] { return balance.RotationBlocked(); }, 2));
    EXPECT_GT(balance.RelativeAngle(), 5);
    EXPECT_EQ(body.velocity, Vec2::Zero);

    // Dropped onto the raised arm, the fighter turns the beam the other way: the negative speed
    // undoes the positive angle.
    body.velocity = {0, -4};
    EXPECT_TRUE(RunUntil([&] { return balance.AngularSpeed() < -5; }, 1));
}

} // namespace
} // namespace Wexmoral::TwoD
