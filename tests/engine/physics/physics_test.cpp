/*
 * Builds small scenes from walls, bodies and shots, steps the engine, and checks where things end
 * up and which contacts a Sensor journals. Shots are bodies with continuous movement whose boxes
 * report touches without being stopped by them. Gravity is off for each body unless a test turns
 * it on. Many expected numbers follow from the physics step of 0.02 seconds: at a speed of 200 a
 * shot covers 4 units in one step.
 */
#include "engine/physics/physics.h"

#include "engine/scene/time.h"
#include "support/engine_test.h"

namespace Wexmoral {
namespace {

/// Journals its contacts as "+Name" (enter) and "-Name" (exit).
struct Sensor : Component, ContactListener {
    std::string journal;
    int stays = 0;
    std::function<void(const Contact&)> onEnter;

    void OnTriggerEnter(const Contact& contact) override {
        // The name is noted before the handler runs, as a handler may destroy the other object.
        journal += '+' + contact.other.Object().Name();
        if (onEnter) onEnter(contact);
    }
    void OnTriggerExit(const Contact& contact) override { journal += '-' + contact.other.Object().Name(); }
    // Solid contacts go the way of triggers, so a journal reads the same for both.
    void OnCollisionEnter(const Contact& contact) override { OnTriggerEnter(contact); }
    void OnCollisionStay(const Contact&) override { ++stays; }
    void OnCollisionExit(const Contact& contact) override { OnTriggerExit(contact); }
};

BoxCollider& Wall(std::string name, Vec2 position, Vec2 size) {
    SceneObject& wall = SceneObject::Create(std::move(name));
    wall.SetPosition(position);
    return wall.Add<BoxCollider>(size);
}

RigidBody& Body(Vec2 position, Vec2 velocity = {}) {
    SceneObject& object = SceneObject::Create("Body");
    object.SetPosition(position);
    RigidBody& body = object.Add<RigidBody>();
    body.gravityScale = 0;
    body.velocity = velocity;
    return body;
}

RigidBody& Shot(Vec2 position, Vec2 velocity) {
    RigidBody& body = Body(position, velocity);
    body.continuous = true;
    body.Object().Add<BoxCollider>(Vec2{0.16f, 0.05f}, true);
    return body;
}

// A square of 2 by 2 without its upper right quarter: concave, so tests can tell it from its
// convex hull.
const Path LShape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

using PhysicsTest = EngineTest;

TEST_F(PhysicsTest, ShotsNeverTunnelAndStandWhereTheyTouch) {
    Wall("Barrel", {5, 0}, {0.13f, 4});
    for (const float scale : {1.0f, 0.08f}) {
        Time::SetScale(scale);
        for (float speed = 7; speed < 420; speed *= 1.31f) {
            // The start shifts with the speed, so steps end at varied distances from the barrel.
            RigidBody& shot = Shot({speed * 0.001f, 0}, {speed, 0});
            float touchedAt = 0;
            shot.Object().Add<Sensor>().onEnter = [&](const Contact&) { touchedAt = shot.Object().Position().x; };
            // Time for 6 units at the scaled speed, a little past the barrel, with some to spare.
            RunSeconds(6 / speed / scale + 0.05);
            // First touch is where the shot's front meets the barrel's face: half of 0.13 and half
            // of 0.16 short of 5.
            EXPECT_NEAR(touchedAt, 5 - 0.065f - 0.08f, 1e-3) << speed;
            EXPECT_EQ(shot.velocity.x, speed);
            shot.Object().Destroy();
        }
    }
}

TEST_F(PhysicsTest, HitsComeNearestFirstAndEndWhereAHandlerStopsOrTurnsTheShot) {
    // Created out of order, so that nearest first cannot come from the order of creation.
    Wall("C", {3, 0}, {0.1f, 1});
    Wall("A", {1, 0}, {0.1f, 1});
    Wall("B", {2, 0}, {0.1f, 1});
    struct Case {
        std::function<void(RigidBody&)> atB;
        const char* journal;
        float x;
    };
    // A full step ends at 4, even when the shot is slowed on the way. One turned or switched off
    // stays where it touched B: 2 - 0.05 - 0.08 = 1.87.
    const Case cases[] = {
        {[](RigidBody&) {}, "+A+B+C", 4},
        {[](RigidBody& shot) { shot.velocity *= 0.5f; }, "+A+B+C", 4},
        {[](RigidBody& shot) { shot.velocity = -shot.velocity; }, "+A+B", 1.87f},
        {[](RigidBody& shot) { shot.simulated = false; }, "+A+B", 1.87f},
    };
    for (const Case& test : cases) {
        RigidBody& shot = Shot({}, {200, 0});
        Sensor& sensor = shot.Object().Add<Sensor>();
        sensor.onEnter = [&](const Contact& contact) {
            if (contact.other.Object().Name() == "B") test.atB(shot);
        };
        engine->Frame(0.02);
        EXPECT_EQ(sensor.journal, test.journal);
        EXPECT_NEAR(shot.Position().x, test.x, 1e-3);
        shot.Object().DestroyImmediately();
    }
}

TEST_F(PhysicsTest, HandlersMayDestroyBothSidesWhileContactsAreQueued) {
    const Ref<BoxCollider> wall = Wall("Wall", {}, {1, 1});
    int hits = 0;
    for (int i = 0; i < 3; ++i) {
        Shot({0, 0.2f * i}, {1, 0}).Object().Add<Sensor>().onEnter = [&](const Contact& contact) {
            ++hits;
            // All three shots overlap the wall from the start. The first handler destroys it while
            // the other contacts still wait, and those must be delivered all the same.
            contact.other.Object().DestroyImmediately();
            contact.own.Object().DestroyImmediately();
            Wall("Debris", {50, 0}, {1, 1});
        };
    }
    RunFrames(5);
    EXPECT_EQ(hits, 3);
    EXPECT_FALSE(wall);
}

TEST_F(PhysicsTest, NothingIsHeardOfADestroyedColliderAfterItsExit) {
    SceneObject& first = Wall("First", {1, 0}, {0.1f, 1}).Object();
    SceneObject& second = Wall("Second", {2, 0}, {0.1f, 1}).Object();
    Sensor& sensor = Shot({}, {200, 0}).Object().Add<Sensor>();
    sensor.onEnter = [&](const Contact&) {
        second.DestroyImmediately();
        first.DestroyImmediately();
    };
    engine->Frame(0.02);
    // Both walls lie within one step. Each enter is matched by one exit, and nothing follows that.
    EXPECT_EQ(sensor.journal, "+First+Second-Second-First");
}

TEST_F(PhysicsTest, AShotThatBouncesOffOneArmOfAColliderDoesNotTunnelThroughAnother) {
    const Path cup{{-1.1f, 1}, {-1.1f, -1}, {1.1f, -1}, {1.1f, 1}, {1, 1}, {1, -0.9f}, {-1, -0.9f}, {-1, 1}};
    SceneObject::Create("Cup").Add<PolygonCollider>(std::vector<Path>{cup});
    RigidBody& shot = Shot({}, {200, 0});
    Sensor& sensor = shot.Object().Add<Sensor>();
    sensor.onEnter = [&](const Contact&) {
        shot.velocity = -shot.velocity;
        // The shot touches an arm at 1 - 0.08 = 0.92 and is set back to 0.78, clear of the cup, so
        // that the opposite arm counts as a new enter. Each of the three frames crosses once:
        // right, left, right.
        shot.SetPosition(shot.Position() + shot.velocity.Normalized() * 0.14f);
    };
    for (int i = 0; i < 3; ++i) engine->Frame(0.02);
    EXPECT_EQ(sensor.journal, "+Cup-Cup+Cup-Cup+Cup");
    EXPECT_NEAR(shot.Position().x, 0.78f, 1e-3);
}

TEST_F(PhysicsTest, ATriggerHearsOfWhatLeavesOrIsDestroyedButNotOfWhatIsIgnored) {
    BoxCollider& zone = Wall("Zone", {}, {2, 2});
    zone.isTrigger = true;
    Sensor& sensor = zone.Object().Add<Sensor>();
    Shot({}, {10, 0}).Object().SetName("Leaver");
    SceneObject& doomed = Shot({0, 0.5f}, {}).Object();
    // This shot and the next one keep the name "Body", so if either were heard, the journal would
    // show one more.
    Shot({}, {}).Object().SetLayer(10);
    Physics::IgnoreLayerCollision(0, 10);
    Physics::IgnoreCollision(zone, *Shot({}, {}).Object().Get<Collider>());
    RunSeconds(0.5);
    doomed.Destroy();
    RunFrames();
    EXPECT_EQ(sensor.journal, "+Leaver+Body-Leaver-Body");
}

TEST_F(PhysicsTest, AConcaveChildColliderIsOneContactThatSurvivesResizing) {
    BoxCollider& floor = Wall("Floor", {0, -0.5f}, {20, 1});
    RigidBody& body = Body({0, 0.5f});
    body.gravityScale = 1;
    SceneObject& part = body.Object().CreateChild("Part");
    // The negative scale mirrors the shape and so reverses the winding of its path.
    part.SetLocalScale({-0.5f, 0.5f});
    part.Add<PolygonCollider>(std::vector<Path>{LShape});
    Sensor& sensor = body.Object().Add<Sensor>();
    sensor.onEnter = [&](const Contact& contact) {
        EXPECT_VEC_NEAR(contact.points.at(0).normal, Vec2::Up, 1e-3);
        EXPECT_GT(contact.relativeVelocity.y, 2);
    };
    RunSeconds(1);
    floor.SetSize({30, 1});
    RunSeconds(1);
    EXPECT_EQ(sensor.journal, "+Floor");
    // Two seconds are 100 steps; the margin allows for the fall before the first touch.
    EXPECT_GT(sensor.stays, 70);
    EXPECT_NEAR(body.Position().y, 0, 0.03);
}

TEST_F(PhysicsTest, DegenerateShapesAreHarmless) {
    Wall("Floor", {0, -0.5f}, {20, 1});
    // In turn: no points, a line, three points in a row, a sliver with a doubled point, a path
    // that crosses itself, and one sound shape that has to carry the body.
    const std::vector<Path> paths{{},
                                  {{0, 0}, {1, 1}},
                                  {{0, 0}, {1, 0}, {2, 0}},
                                  {{0, 0}, {1, 0}, {1, 0}, {1, 1e-5f}},
                                  {{0, 0}, {1, 1}, {1, 0}, {0, 1}},
                                  LShape};
    for (const float scale : {1.0f, 0.01f, 0.0f}) {
        RigidBody& body = Body({scale * 5, 0.2f}, {0, -3});
        body.Object().SetLocalScale(scale);
        body.Object().Add<PolygonCollider>(paths);
        RunSeconds(0.5);
        // Unstopped, the body would sink 3 * 0.5 = 1.5 units. At scale 0 no shape is left to land
        // on the floor, so it falls through.
        EXPECT_EQ(body.Position().y > -0.1f, scale > 0) << scale;
    }
}

TEST_F(PhysicsTest, ExplicitMassSurvivesAChangeOfShapeWithoutAlteringTheVelocity) {
    RigidBody& body = Body({});
    BoxCollider& box = body.Object().Add<BoxCollider>(Vec2{2, 1});
    body.mass = 2;
    body.angularDrag = 0;
    // A box's inertia is m(w² + h²) / 12, here 2 * (4 + 1) / 12.
    EXPECT_NEAR(body.Inertia(), 2 * 5 / 12.0, 1e-5);

    body.SetCenterOfMass({0.5f, 0});
    body.SetInertia(4);
    // The impulse of 2 acts 1 unit from the centre of mass: 2 / 2 = 1 upwards, and 2 * 1 / 4 = 0.5
    // radians a second.
    body.AddImpulseAt({0, 2}, {1.5f, 0});
    RunFrames(5);
    box.SetSize({5, 5});
    RunFrames(5);
    EXPECT_VEC_NEAR(body.velocity, (Vec2{0, 1}), 1e-5);
    EXPECT_NEAR(body.angularVelocity, 0.5f * RadToDeg, 1e-3);
}

TEST_F(PhysicsTest, BodiesAreShownInterpolatedAndTeleportedByTheirTransform) {
    RigidBody& body = Body({}, {6, 0});
    RunFrames(3);
    for (int i = 0; i < 12; ++i) {
        const float before = body.Object().Position().x;
        // Mirroring changes the transform in each frame, which must not be taken for a teleport.
        body.Object().SetLocalScale({i % 2 ? 1.0f : -1.0f, 1});
        RunFrames();
        // A frame lasts a sixtieth of a second, so 6 / 60 = 0.1. Without interpolation the body
        // would move by whole steps of 0.12, or not at all.
        EXPECT_NEAR(body.Object().Position().x - before, 0.1f, 1e-4);
    }
    body.Object().SetPosition({-7, 3});
    EXPECT_EQ(body.Position(), (Vec2{-7, 3}));
}

TEST_F(PhysicsTest, AKinematicMoveLastsOneStepAndPushes) {
    RigidBody& wall = Body({});
    wall.type = BodyType::Kinematic;
    wall.Object().Add<BoxCollider>();
    RigidBody& ball = Body({1, 0});
    ball.Object().Add<CircleCollider>(0.5f);
    wall.MovePosition({0.1f, 0});
    RunSeconds(0.2);
    EXPECT_EQ(wall.Position(), (Vec2{0.1f, 0}));
    // Moving 0.1 within one step of 0.02 seconds is a speed of 5, which the ball takes on.
    EXPECT_NEAR(ball.velocity.x, 5, 0.01);
}

TEST_F(PhysicsTest, CastsReturnOneHitForEachColliderFromTheStartToTheVeryEnd) {
    Wall("End", {10.5f, 0.5f}, {1, 1});
    Wall("Start", {0, 0.5f}, {1, 1}).isTrigger = true;
    SceneObject& corner = SceneObject::Create("Corner");
    corner.SetPosition({4, 0});
    const Collider& concave = corner.Add<PolygonCollider>(std::vector<Path>{LShape});

    // The direction need not have length 1, as distances are in units. The ray starts inside
    // "Start", hence 0, and ends exactly on the face of "End" at 10.
    const auto hits = Physics::Raycast({0, 0.5f}, {3, 0}, 10);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_NEAR(hits[1].distance, 4, 1e-3);
    EXPECT_VEC_NEAR(hits[1].normal, Vec2::Left, 1e-3);
    EXPECT_NEAR(hits[2].distance, 10, 1e-3);
    EXPECT_NEAR(Physics::CircleCast({0, 0.5f}, 0.25f, Vec2::Right, 9, {.triggers = false}).at(0).distance, 3.75f, 1e-3);
    // Turned by 45 degrees, the box reaches 0.1414 below its centre, and the arm under it is 1
    // high: 5 - 1 - 0.1414.
    EXPECT_NEAR(Physics::BoxCast({5.7f, 5}, {0.2f, 0.2f}, 45, Vec2::Down, Infinity).at(0).distance, 3.8586f, 1e-3);

    // The point lies in the notch, 0.7 from both arms; the convex hull would already be touched at
    // 0.6.
    EXPECT_TRUE(Physics::OverlapCircle({5.7f, 1.7f}, 0.6f).empty());
    EXPECT_EQ(Physics::OverlapCircle({5.7f, 1.7f}, 0.8f).size(), 1u);
    EXPECT_VEC_NEAR(concave.ClosestPoint({5.8f, 1.3f}), (Vec2{5.8f, 1}), 1e-4);
    EXPECT_NEAR(hits[2].collider->DistanceTo(concave).distance, 4, 1e-4);
    // Overlap counts as negative distance: "End" reaches to 11 and "Deep" begins at 10.8.
    EXPECT_NEAR(hits[2].collider->DistanceTo(Wall("Deep", {11.3f, 0.5f}, {1, 1})).distance, -0.2f, 1e-4);
}

} // namespace
} // namespace Wexmoral
