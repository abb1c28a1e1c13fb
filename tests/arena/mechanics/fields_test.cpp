/*
 * Runs surfaces and fields against weightless fighters and shots, then compares speeds and
 * directions after a short simulated time. A shot covers 15 units a second, so start points and
 * waits are matched to have it at, inside or past the piece when it is checked. The curtain and
 * the lens are also switched off midway, to show that their effect ends with them.
 */
#include "arena/mechanics/bumper.h"
#include "arena/mechanics/map_bullet_curtain.h"
#include "arena/mechanics/map_bullet_deflector.h"
#include "arena/mechanics/map_force_field.h"
#include "arena/mechanics/map_gravity_well.h"
#include "arena/mechanics/map_kinetic_pulse.h"
#include "arena/mechanics/map_time_lens.h"
#include "mechanics_test.h"

namespace Wexmoral::TwoD {
namespace {

using Surfaces = MechanicsTest;
using Fields = MechanicsTest;

TEST_F(Surfaces, BumperKicksOncePerVisitAndBouncesShots) {
    Place<Bumper2D>(R"({"type": "bumper", "radius": 1, "torque": 0})");
    RigidBody& body = Fighter({0.5f, 0}).Body();
    const auto kicked = [&] { return body.velocity.Length() > 1; };
    ASSERT_TRUE(RunUntil(kicked, 0.1));
    EXPECT_NEAR(body.velocity.x, 7 / body.mass, 0.3f);

    // The fighter is stopped as soon as the kick shows, so it is still within the radius of 1 and
    // must not earn a second one. Only the trip to (5, 5) and back does.
    body.Stop();
    EXPECT_FALSE(RunUntil(kicked, 0.2));
    body.SetPosition({5, 5});
    RunSeconds(0.1);
    body.SetPosition({-0.5f, 0});
    ASSERT_TRUE(RunUntil(kicked, 0.1));
    EXPECT_LT(body.velocity.x, 0);

    const Ref<Bullet2D> shot = Shoot({0, 3}, Vec2::Down);
    RunSeconds(0.3);
    EXPECT_GT(shot->Direction().y, 0.9f);
}

TEST_F(Surfaces, CurtainBoostsOneWayAndReflectsTheOtherOnlyWhileLive) {
    auto& curtain = Place<MapBulletCurtain2D>(R"({"type": "curtain", "length": 4, "rotation": -90})");
    // Turned by -90, the curtain is crossed along x. The shot going right passes and gains half
    // its speed, 15 to 22.5, while the one going left is sent back at 15.
    const Ref<Bullet2D> with = Shoot({-2, 1}, Vec2::Right), against = Shoot({2, -1}, Vec2::Left);
    EXPECT_TRUE(curtain.WouldReflect(*against));
    RunSeconds(0.3);
    EXPECT_NEAR(with->CurrentSpeed(), 22.5f, 0.01f);
    EXPECT_VEC_NEAR(against->Direction(), Vec2::Right, 0.001f);
    EXPECT_NEAR(against->CurrentSpeed(), 15, 0.01f);

    curtain.SetMapActive(false);
    const Ref<Bullet2D> later = Shoot({2, 0}, Vec2::Left);
    RunSeconds(0.3);
    // A free shot flies 4.5 units in 0.3 s, from x = 2 to -2.5. A reflected one would still be on
    // the right.
    EXPECT_LT(later->Position().x, -1);
}

TEST_F(Surfaces, RailDeflectsAShotOnce) {
    Place<MapBulletDeflector2D>(R"({"type": "deflector", "length": 12, "position": [0, -1]})");
    auto& upper = Place<MapBulletDeflector2D>(R"({"type": "deflector", "length": 12, "position": [0, 3]})");
    const Ref<Bullet2D> shot = Shoot({}, Vec2::FromAngle(-45));
    RunSeconds(0.2);
    EXPECT_VEC_NEAR(shot->Direction(), Vec2::FromAngle(45), 0.001f);
    EXPECT_NEAR(shot->CurrentSpeed(), 15 * 0.94f, 0.01f);
    // After 0.2 s the shot has flown about 3 units and is still well below y = 3, so the upper
    // rail is asked directly instead of waiting for contact.
    EXPECT_FALSE(upper.TryDeflectBullet(*shot));
}

TEST_F(Fields, WellPullsFightersUpToItsSpeedLimitAndBendsShots) {
    Place<MapGravityWell2D>(R"({"type": "gravityWell"})");
    RigidBody &resting = Fighter({2, 0}).Body(), &outside = Fighter({6, 0}).Body();
    RigidBody& diving = Fighter({-2.2f, 0}).Body();
    diving.velocity = {5, 0};
    const Ref<Bullet2D> shot = Shoot({-3, 1.5f}, Vec2::Right);
    RunSeconds(0.2);
    EXPECT_NEAR(resting.velocity.x, -1, 0.2f); // 6.4 x 0.9 for 0.2 s, fading with speed
    EXPECT_EQ(outside.velocity, Vec2::Zero);
    // This fighter was already moving towards the well at 5, and the pull must not add to that.
    EXPECT_LE(diving.velocity.x, 5);
    EXPECT_LT(shot->Direction().y, -0.1f);
    EXPECT_NEAR(shot->CurrentSpeed(), 15, 0.01f);
}

TEST_F(Fields, PulseWarnsAndThenThrowsEverythingOutwards) {
    auto& pulse = Place<MapKineticPulse2D>(R"({"type": "kineticPulse"})");
    RigidBody &inside = Fighter({1.65f, 0}).Body(), &outside = Fighter({-5, 0}).Body();
    const auto warning = [&] { return pulse.pulseRing->properties.GetFloat("_WarningProgress"); };
    RunSeconds(1.3);
    EXPECT_EQ(warning(), 0);
    RunSeconds(1.05);
    EXPECT_GT(warning(), 0.9f);
    EXPECT_EQ(inside.velocity, Vec2::Zero);

    // Fired just before the release, the shot covers about 1.5 units at most in the 0.1 s allowed,
    // so the pulse meets it still above the centre and turns it straight back.
    const Ref<Bullet2D> shot = Shoot({0, 3}, Vec2::Down);
    ASSERT_TRUE(RunUntil([&] { return inside.velocity != Vec2::Zero; }, 0.1));
    EXPECT_NEAR(inside.velocity.Length(), 7.75f, 0.2f);
    EXPECT_EQ(outside.velocity, Vec2::Zero);
    EXPECT_GT(shot->Direction().y, 0.99f);
    EXPECT_GT(shot->CurrentSpeed(), 20);
}

TEST_F(Fields, ForceFieldCarriesAlongItsOwnUpAxisToTheLimit) {
    // Rotation 90 turns the up axis to -x and lays the 40 units along it. At no more than 5.8 a
    // second the fighter drifts less than 18 units in 3.1 s, so it has not reached the edge, 20
    // away, when the limit is checked.
    Place<MapForceField2D>(R"({"type": "forceField", "size": [3, 40], "rotation": 90})");
    RigidBody& body = Fighter({}).Body();
    RunSeconds(0.1);
    EXPECT_NEAR(body.velocity.x, -0.95f, 0.2f);
    RunSeconds(3);
    EXPECT_LT(body.velocity.x, -4.5f);
    EXPECT_GE(body.velocity.x, -5.8f);
    EXPECT_NEAR(body.velocity.y, 0, 0.001f);
}

TEST_F(Fields, LensSlowsShotsUntilTheyLeaveOrItsMapSleeps) {
    auto& lens = Place<MapTimeLens2D>(R"({"type": "timeLens"})");
    const Ref<Bullet2D> crossing = Shoot({-3, 0}, Vec2::Right);
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(crossing->CurrentMapTimeScale(), 0.55f);
    // The direction points back to where the shot came from, so one flying right gives left.
    EXPECT_VEC_NEAR((Vec2{lens.fieldRenderer->properties.GetVector("_EntryDirection").x, 0}), Vec2::Left, 0.01f);
    RunSeconds(0.6);
    EXPECT_EQ(crossing->CurrentMapTimeScale(), 1);
    EXPECT_EQ(lens.TrackedBulletCount(), 0);

    const Ref<Bullet2D> caught = Shoot({0, -3}, Vec2::Up);
    RunSeconds(0.25);
    ASSERT_EQ(lens.TrackedBulletCount(), 1);
    // The shot is still inside and no time runs after this, so its normal scale has to come from
    // the lens letting go of it.
    lens.SetMapActive(false);
    EXPECT_EQ(caught->CurrentMapTimeScale(), 1);
}

} // namespace
} // namespace Wexmoral::TwoD
