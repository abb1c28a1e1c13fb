#pragma once

#include <map>
#include <span>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/collider.h"
#include "engine/physics/collision_rules.h"
#include "engine/physics/contact_listener.h"

namespace Wexmoral {

/// Two solid colliders that pushed on each other during a step, as `a` sees it.
struct SolidTouch {
    Collider* a;
    Collider* b;
    std::vector<ContactPoint> points;
    Vec2 relativeVelocity;
};

/// Box2D's copy of the solid colliders and their bodies. The components hold the truth: it is written into Box2D
/// before each step and read back afterwards, so the game can change anything at any other time.
class SolidWorld final : private b2ContactListener {
public:
    explicit SolidWorld(const CollisionRules& collisionRules);

    /// Moves the bodies of those among the colliders that are solid.
    const std::map<ColliderPair, SolidTouch>& Step(std::span<Collider* const> simulating, float seconds);

private:
    struct BodyCopy {
        b2Body* body = nullptr;
        RigidBody* source = nullptr; ///< none for a static collider's
        bool inUse = false;
    };

    struct ColliderCopy {
        int bodyId = 0;
        int shapeRevision = -1;
        PhysicsMaterial material;
        std::vector<b2Fixture*> fixtures;
        bool inUse = false;
    };

    void Mirror(Collider& collider);
    void RemoveFixtures(ColliderCopy& copy);
    void DropUnused();
    static void Push(RigidBody& source, b2Body& body);
    static void Pull(const b2Body& body, RigidBody& source);

    void PreSolve(b2Contact* contact, const b2Manifold*) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    const CollisionRules& rules;
    b2World world{{0, 0}}; // bodies apply their own gravity and drag
    // By instance id, so that the order never depends on addresses.
    std::map<int, BodyCopy> bodies;
    std::map<int, ColliderCopy> colliders;
    std::map<ColliderPair, SolidTouch> touches;
};

} // namespace Wexmoral
