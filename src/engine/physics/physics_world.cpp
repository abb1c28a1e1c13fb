/*
 * Runs a physics step over the registered bodies and colliders: bodies prepare, the solver moves
 * those with solid colliders, the others drift, and contacts are reported last, when the bodies
 * have their new poses.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/contact_tracker.h"
#include "engine/physics/rigid_body.h"

namespace Wexmoral {

PhysicsWorld::PhysicsWorld()
    : solids(std::make_unique<SolidWorld>(rules)), contacts(std::make_unique<ContactTracker>(rules)) {}

// Defined here because the header only forward-declares the types its unique_ptrs must delete.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::ShowPoses(float fraction) {
    for (RigidBody* body : bodies) body->ShowInterpolated(fraction);
}

void PhysicsWorld::Step(float seconds) {
    std::vector<Collider*> simulating = colliders;
    std::erase_if(simulating, [](const Collider* collider) { return !collider->IsSimulating(); });

    for (RigidBody* body : bodies) body->BeginStep(seconds);
    const auto& solidTouches = solids->Step(simulating, seconds);
    for (RigidBody* body : bodies) {
        // BeginStep clears the solid flag and the solver sets it again, so no body is moved twice.
        if (body->simulated && !body->solid) body->Drift(seconds);
        body->EndStep();
    }
    contacts->Report(simulating, solidTouches);
}

void PhysicsWorld::EndContactsOf(const Collider& collider) {
    rules.Forget(collider);
    contacts->EndContactsOf(collider);
}

} // namespace Wexmoral
