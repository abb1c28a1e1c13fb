#pragma once

#include <deque>
#include <map>
#include <span>
#include <vector>

#include "engine/physics/solid_world.h"

namespace Wexmoral {

/// Finds the triggers' overlaps, remembers which pairs touch, and tells the listeners what changed.
class ContactTracker {
public:
    explicit ContactTracker(const CollisionRules& collisionRules) : rules(collisionRules) {}

    /// After the bodies have moved.
    void Report(std::span<Collider* const> simulating, const std::map<ColliderPair, SolidTouch>& solidTouches);
    /// A collider that is being destroyed cannot wait for the next step to say that it has left.
    void EndContactsOf(const Collider& collider);

private:
    enum class Phase { Exit, Enter, Stay };

    struct Touching {
        Ref<Collider> a, b;
        bool trigger;
        bool seen = true; ///< in the latest step
    };

    struct Event {
        Phase phase;
        bool trigger;
        Collider* a;
        Collider* b;
        float fraction = 1; ///< of the step, at which a swept trigger touched or left
        const SolidTouch* solid = nullptr;
    };

    void FindTriggerOverlaps(std::span<Collider* const> simulating);
    void TestTriggerPair(Collider& a, Collider& b);
    void Note(Event event);
    void NoteExits();
    void DeliverTriggerEnter(const Event& event);
    static void Deliver(const Event& event);
    /// A swept trigger on a body with nothing solid.
    static bool IsProjectile(const Collider& collider);
    static Vec2 SweptMotionOf(const Collider& collider);

    const CollisionRules& rules;
    std::map<ColliderPair, Touching> touching;
    std::deque<Event> events;           ///< the front one is being delivered
    std::map<int, float> interruptedAt; ///< the fraction at which a handler ended a body's sweep, by instance id
};

} // namespace Wexmoral
