// The engine's physics step against bare Box2D on the same scene: four compound bodies and 200 projectiles in a box.
#include "engine/physics/physics.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/engine.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"

namespace Wexmoral {
namespace {

constexpr int Fighters = 4;
constexpr int Projectiles = 200;
constexpr int ProjectileLayer = 10;
constexpr Rect Arena{-8.4f, -4.7f, 16.8f, 9.4f};
constexpr Rect Walls[] = {
    {-8.5f, -4.8f, 17, 0.22f}, {-8.5f, 4.58f, 17, 0.22f}, {-8.5f, -4.8f, 0.22f, 9.6f}, {8.28f, -4.8f, 0.22f, 9.6f}};
constexpr Rect GunParts[] = {{-0.45f, 0.08f, 0.9f, 0.16f}, {-0.31f, -0.24f, 0.2f, 0.32f}, {0, -0.05f, 0.3f, 0.13f}};
constexpr Vec2 ProjectileSize{0.16f, 0.05f};

// Each construction draws a position and then an angle from the shared random stream, even at
// speed 0, where the angle has no effect. Both benchmarks launch the guns before the shots, so
// that equal streams give equal scenes.
struct Launch {
    explicit Launch(float speed)
        : position(Arena.At({Random::Range(0.1f, 0.9f), Random::Range(0.1f, 0.9f)})),
          velocity(Vec2::FromAngle(Random::Range(0, 360)) * speed) {}

    Vec2 position, velocity;
};

void EngineStep(benchmark::State& state) {
    Engine engine({});
    Physics::IgnoreLayerCollision(ProjectileLayer, ProjectileLayer);
    const auto addBox = [](SceneObject& object, const Rect& box) -> Collider& {
        Collider& collider = object.Add<BoxCollider>(box.Size());
        collider.SetOffset(box.Center());
        collider.material.bounciness = 1;
        return collider;
    };
    const auto addBody = [](Launch launch) -> RigidBody& {
        RigidBody& body = SceneObject::Create("Body").Add<RigidBody>();
        body.SetPosition(launch.position);
        body.velocity = launch.velocity;
        body.gravityScale = 0;
        body.continuous = true;
        return body;
    };

    for (const Rect& wall : Walls) addBox(SceneObject::Create("Wall"), wall);
    for (int i = 0; i < Fighters; ++i) {
        SceneObject& gun = addBody(Launch(5)).Object();
        for (const Rect& part : GunParts) addBox(gun.CreateChild("Part"), part);
    }
    std::vector<RigidBody*> shots;
    for (int i = 0; i < Projectiles; ++i) {
        SceneObject& shot = shots.emplace_back(&addBody(Launch(22)))->Object();
        shot.SetLayer(ProjectileLayer);
        addBox(shot, Rect::FromCenter({}, ProjectileSize)).isTrigger = true;
    }

    for (auto _ : state) {
        engine.Frame(0.02);
        // Triggers are not stopped by the walls, so shots fly out and are put back within the
        // timed loop, as in the bare one. At speed 22 a shot covers 0.44 in 0.02 s. Only the new
        // launch's position is used.
        for (RigidBody* shot : shots) {
            if (!Arena.Contains(shot->Position())) shot->SetPosition(Launch(0).position);
        }
    }
}

void BareBox2DStep(benchmark::State& state) {
    // No engine is built here to seed the stream. Seeding on entry starts every call from the same
    // scene, as the library may call this function several times with different iteration counts.
    Random::Stream() = RandomStream(1);
    b2World world({0, 0});
    const auto addBox = [](b2Body* body, const Rect& box, bool projectile) {
        b2PolygonShape shape;
        // SetAsBox takes half extents: the first wall, 17 by 0.22, becomes 8.5 by 0.11 about (0,
        // -4.69).
        shape.SetAsBox(box.width / 2, box.height / 2, {box.Center().x, box.Center().y}, 0);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = fixture.restitution = 1;
        fixture.isSensor = projectile;
        // Shapes that share a negative group never collide, as the ignored layer pair arranges for
        // the engine's shots. Group 0 leaves the choice to the category and mask bits, whose
        // defaults let everything meet.
        fixture.filter.groupIndex = projectile ? -1 : 0;
        body->CreateFixture(&fixture);
    };
    const auto addBody = [&](Launch launch) {
        b2BodyDef body;
        body.type = b2_dynamicBody;
        body.bullet = true;
        body.position = {launch.position.x, launch.position.y};
        body.linearVelocity = {launch.velocity.x, launch.velocity.y};
        return world.CreateBody(&body);
    };

    // A default definition is a static body at the origin, so the walls' offsets are also their
    // world coordinates.
    const b2BodyDef ground;
    for (const Rect& wall : Walls) addBox(world.CreateBody(&ground), wall, false);
    for (int i = 0; i < Fighters; ++i) {
        b2Body* gun = addBody(Launch(5));
        for (const Rect& part : GunParts) addBox(gun, part, false);
    }
    std::vector<b2Body*> shots;
    for (int i = 0; i < Projectiles; ++i)
        addBox(shots.emplace_back(addBody(Launch(22))), Rect::FromCenter({}, ProjectileSize), true);

    for (auto _ : state) {
        world.Step(Time::BaseStepLength, 8, 3);
        for (b2Body* shot : shots) {
            if (Arena.Contains({shot->GetPosition().x, shot->GetPosition().y})) continue;
            const Vec2 position = Launch(0).position;
            shot->SetTransform({position.x, position.y}, 0);
        }
    }
}

BENCHMARK(EngineStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBox2DStep)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Wexmoral
