/*
 * Mirrors the simulating solid colliders and their bodies in a Box2D world and lets it resolve
 * their collisions. A step refreshes the copies, drops the unused ones, pushes poses and
 * velocities in, runs the solver and pulls the results back. Copies are kept by instance id, and a
 * mark set while mirroring tells which are still in use. During the solve, Box2D calls back here
 * to apply the collision rules and collect the touches that the step returns.
 */
#include "engine/physics/solid_world.h"

#include "engine/physics/rigid_body.h"

namespace Wexmoral {
namespace {

constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;
constexpr float ShortestEdge = 1e-4f;
constexpr float SmallestArea = 1e-8f;

b2Vec2 ToBox(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromBox(b2Vec2 v) {
    return {v.x, v.y};
}

Collider& ColliderOf(b2Fixture* fixture) {
    return *reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}
Vec2 VelocityOf(const Collider& collider) {
    return collider.Body() ? collider.Body()->velocity : Vec2::Zero;
}

/// Filled by hand: b2PolygonShape::Set welds small shapes away and then aborts the process.
std::optional<b2PolygonShape> ToPolygon(const ConvexShape& shape) {
    Path points;
    for (int i = 0; i < shape.count; ++i) {
        // Of a run of nearly coincident points only the last stays, so no edge is too short to
        // give a normal.
        if (Distance(shape.points[i], shape.points[(i + 1) % shape.count]) >= ShortestEdge)
            points.push_back(shape.points[i]);
    }
    // Negated so that a NaN area, which fails every comparison, is refused too.
    if (!(SignedArea(points) >= SmallestArea)) return std::nullopt;

    b2PolygonShape polygon;
    polygon.m_count = static_cast<int>(points.size());
    for (int i = 0; i < polygon.m_count; ++i) {
        polygon.m_vertices[i] = ToBox(points[i]);
        // Box2D needs normals that point outwards: for counter-clockwise points, the edge from (0,
        // 0) to (1, 0) has (0, -1).
        polygon.m_normals[i] = ToBox((points[i] - points[(i + 1) % polygon.m_count]).Perpendicular().Normalized());
        polygon.m_centroid += ToBox(points[i] / static_cast<float>(polygon.m_count));
    }
    return polygon;
}

std::vector<b2Fixture*> AddFixtures(b2Body& body, Collider& collider) {
    std::vector<b2Fixture*> fixtures;
    const auto add = [&](const b2Shape& shape) {
        b2FixtureDef definition;
        definition.shape = &shape;
        definition.friction = collider.material.friction;
        definition.restitution = collider.material.bounciness;
        // Lets the contact callbacks get from a fixture back to its collider. CreateFixture clones
        // the shape, so a local one will do.
        definition.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
        fixtures.push_back(body.CreateFixture(&definition));
    };
    for (const ConvexShape& shape : collider.BodyShapes()) {
        if (shape.radius > 0) {
            b2CircleShape circle;
            circle.m_p = ToBox(shape.points[0]);
            circle.m_radius = shape.radius;
            add(circle);
        } else if (const auto polygon = ToPolygon(shape)) {
            add(*polygon);
        }
    }
    return fixtures;
}

void Place(b2Body& body, Vec2 position, float degrees) {
    // Pull converts the angle with the same product, so a pose that nobody changed compares equal
    // and SetTransform is skipped.
    if (FromBox(body.GetPosition()) != position || body.GetAngle() * RadToDeg != degrees) {
        body.SetTransform(ToBox(position), degrees * DegToRad);
    }
}

} // namespace

SolidWorld::SolidWorld(const CollisionRules& collisionRules) : rules(collisionRules) {
    world.SetAllowSleeping(false);
    world.SetContactListener(this);
}

const std::map<ColliderPair, SolidTouch>& SolidWorld::Step(std::span<Collider* const> simulating, float seconds) {
    for (Collider* collider : simulating) {
        if (!collider->isTrigger) Mirror(*collider);
    }
    // Has to come before Push: the copy of a destroyed body still holds its pointer, and only the
    // bodies marked by Mirror are known to exist.
    DropUnused();
    for (const auto& [id, copy] : bodies) {
        if (copy.source) Push(*copy.source, *copy.body);
    }

    touches.clear();
    world.Step(seconds, VelocityIterations, PositionIterations);

    for (const auto& [id, copy] : bodies) {
        if (copy.source) Pull(*copy.body, *copy.source);
    }
    return touches;
}

void SolidWorld::Mirror(Collider& collider) {
    RigidBody* source = collider.Body();
    // A collider without a body gets a Box2D body of its own, which stays static as Push skips it.
    // Both kinds share one map, so their ids must not coincide.
    const int bodyId = source ? source->InstanceId() : collider.InstanceId();
    BodyCopy& owner = bodies[bodyId];
    if (!owner.body) {
        b2BodyDef definition;
        definition.position = ToBox(source ? source->Position() : collider.Object().Position());
        owner = {world.CreateBody(&definition), source};
    }
    owner.inUse = true;
    if (!source) Place(*owner.body, collider.Object().Position(), 0);

    ColliderCopy& copy = colliders[collider.InstanceId()];
    collider.Refresh();
    // Fixtures are rebuilt only for a new owner, shape or material, because destroying one also
    // destroys its contacts and the impulses stored in them.
    if (copy.bodyId != bodyId || copy.shapeRevision != collider.shapeRevision || copy.material != collider.material) {
        RemoveFixtures(copy);
        copy = {bodyId, collider.shapeRevision, collider.material, AddFixtures(*owner.body, collider)};
    }
    copy.inUse = true;
}

void SolidWorld::RemoveFixtures(ColliderCopy& copy) {
    for (b2Fixture* fixture : std::exchange(copy.fixtures, {})) fixture->GetBody()->DestroyFixture(fixture);
}

void SolidWorld::DropUnused() {
    const auto dropUnused = [](auto& copies, const auto& release) {
        for (auto entry = copies.begin(); entry != copies.end();) {
            // Reading the mark also clears it, ready for the next step.
            const bool used = std::exchange(entry->second.inUse, false);
            if (!used) release(entry->second);
            entry = used ? std::next(entry) : copies.erase(entry);
        }
    };
    // Colliders go first. DestroyBody frees the fixtures of its body, and RemoveFixtures would
    // then follow dangling pointers.
    dropUnused(colliders, [this](ColliderCopy& copy) { RemoveFixtures(copy); });
    dropUnused(bodies, [this](BodyCopy& copy) { world.DestroyBody(copy.body); });
}

void SolidWorld::Push(RigidBody& source, b2Body& body) {
    // Tells PhysicsWorld that the solver moves this body, so it must not drift as well.
    source.solid = true;
    // A change of type makes Box2D recompute the mass, so the mass data is set afterwards.
    body.SetType(source.type == BodyType::Dynamic ? b2_dynamicBody : b2_kinematicBody);
    body.SetBullet(source.continuous);
    if (source.type == BodyType::Dynamic) {
        // Box2D takes the inertia about the body's origin, and insists that some is left about the centre.
        const Vec2 center = source.CenterOfMass();
        const float shift = source.mass * center.LengthSquared();
        // The parallel axis theorem moves the inertia to the origin: mass 2 with its centre 3
        // units away adds 2 * 9 = 18, so 5 becomes 23. With 0, contacts cannot turn the body.
        const float inertia = source.freezeRotation ? 0 : std::max(source.Inertia(), shift * 1e-4f) + shift;
        const b2MassData massData{source.mass, ToBox(center), inertia};
        body.SetMassData(&massData);
    }
    Place(body, source.current.position, source.current.rotation);
    body.SetLinearVelocity(ToBox(source.velocity));
    body.SetAngularVelocity(source.angularVelocity * DegToRad);
}

void SolidWorld::Pull(const b2Body& body, RigidBody& source) {
    // A kinematic body at rest keeps its exact pose, instead of collecting rounding from the trip
    // through radians.
    if (source.type == BodyType::Kinematic && source.velocity == Vec2::Zero && source.angularVelocity == 0) return;
    source.current = {FromBox(body.GetPosition()), body.GetAngle() * RadToDeg};
    source.velocity = FromBox(body.GetLinearVelocity());
    source.angularVelocity = body.GetAngularVelocity() * RadToDeg;
}

void SolidWorld::PreSolve(b2Contact* contact, const b2Manifold*) {
    // Box2D enables a contact again at each update, so the rules are applied every time. A
    // disabled contact is not solved and leaves no touch.
    contact->SetEnabled(rules.Allow(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB())));
}

void SolidWorld::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    Collider& a = ColliderOf(contact->GetFixtureA());
    Collider& b = ColliderOf(contact->GetFixtureB());
    // Several fixtures of the same two colliders add to one touch. The relative velocity is the
    // one from before the solve, since Pull has not run yet.
    SolidTouch& touch =
        touches.try_emplace(PairOf(a, b), SolidTouch{&a, &b, {}, VelocityOf(b) - VelocityOf(a)}).first->second;

    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // Box2D's normal runs from fixture A to fixture B. The sign makes it point towards touch.a,
    // whichever fixture that collider is in this contact.
    const Vec2 normal = FromBox(manifold.normal) * (touch.a == &a ? -1.0f : 1.0f);
    for (int i = 0; i < impulse->count; ++i) {
        touch.points.push_back({FromBox(manifold.points[i]), normal, impulse->normalImpulses[i]});
    }
}

} // namespace Wexmoral
