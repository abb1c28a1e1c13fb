#pragma once

#include <memory>
#include <vector>

#include "engine/base/service.h"
#include "engine/physics/collision_rules.h"

namespace Wexmoral {

class ContactTracker;
class RigidBody;
class SolidWorld;

/// The engine's side of physics. The game's is physics.h.
class PhysicsWorld : public Service<PhysicsWorld> {
public:
    PhysicsWorld();
    ~PhysicsWorld();

    /// Puts the transforms at the bodies' physical poses (1), or that far from their previous ones.
    void ShowPoses(float fraction);
    /// Moves the bodies, then reports the contacts.
    void Step(float seconds);

    void Add(RigidBody& body) { bodies.push_back(&body); }
    void Add(Collider& collider) { colliders.push_back(&collider); }
    void Remove(RigidBody& body) { std::erase(bodies, &body); }
    void Remove(Collider& collider) { std::erase(colliders, &collider); }
    void EndContactsOf(const Collider& collider);

    /// The active and enabled ones.
    const std::vector<Collider*>& Colliders() const { return colliders; }

    CollisionRules rules;

private:
    std::vector<RigidBody*> bodies;
    std::vector<Collider*> colliders;
    std::unique_ptr<SolidWorld> solids;
    std::unique_ptr<ContactTracker> contacts;
};

} // namespace Wexmoral
