#pragma once

#include <vector>

#include "engine/math/vec2.h"

namespace Wexmoral {

class Collider;

struct ContactPoint {
    Vec2 point;
    Vec2 normal; ///< points at the receiver
    float normalImpulse;
};

struct Contact {
    Collider& own;
    Collider& other;
    /// Of solid contacts that begin or go on.
    std::vector<ContactPoint> points;
    /// The other's velocity less the receiver's, before the step. Of solid contacts.
    Vec2 relativeVelocity;
};

/// For active, enabled components on a collider's object or on its body's. Each event comes once for a pair of
/// colliders, after the step, so a handler may spawn, move, rebuild and destroy at will.
///
/// A continuous body's triggers enter nearest first, with the body standing where it touched. If a handler then
/// turns it, moves it or takes it out of the simulation, it stays there and what lay further on is never reached.
class ContactListener {
public:
    virtual void OnCollisionEnter(const Contact&) {}
    virtual void OnCollisionStay(const Contact&) {}
    virtual void OnCollisionExit(const Contact&) {}
    // Either of the two colliders may be the trigger.
    virtual void OnTriggerEnter(const Contact&) {}
    virtual void OnTriggerStay(const Contact&) {}
    virtual void OnTriggerExit(const Contact&) {}

protected:
    ~ContactListener() = default;
};

} // namespace Wexmoral
