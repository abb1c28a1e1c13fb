/*
 * Turns one step's contacts into enter, stay and exit calls. `Report` clears the seen marks, notes
 * the solid touches, searches for trigger overlaps, and makes exits of what is still unseen; the
 * events are then sorted and delivered from a queue. `touching` carries the pairs from step to
 * step, while `interruptedAt` is cleared at the start of each report. Handlers run while the queue
 * is drained or from `EndContactsOf`, which may itself be entered again from within a handler.
 */
#include "engine/physics/contact_tracker.h"

#include "engine/base/log.h"
#include "engine/physics/rigid_body.h"

namespace Wexmoral {
namespace {

/// A projectile that starts a step this far from what it last touched has left it.
constexpr float PartedDistance = 0.01f;

using Handler = void (ContactListener::*)(const Contact&);

// By trigger and phase.
constexpr Handler Handlers[2][3] = {
    {&ContactListener::OnCollisionExit, &ContactListener::OnCollisionEnter, &ContactListener::OnCollisionStay},
    {&ContactListener::OnTriggerExit, &ContactListener::OnTriggerEnter, &ContactListener::OnTriggerStay},
};

void Notify(const SceneObject& object, Handler handler, const Contact& contact) {
    // By index: handlers add components.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component* component = object.Components()[i];
        // Asked at its turn, so a component that an earlier handler disabled is passed over.
        auto* listener = component->IsActiveAndEnabled() ? dynamic_cast<ContactListener*>(component) : nullptr;
        if (listener) Guarded([&] { (listener->*handler)(contact); });
    }
}

void Notify(Handler handler, const Contact& contact) {
    const RigidBody* body = contact.own.Body();
    Notify(contact.own.Object(), handler, contact);
    if (body && &body->Object() != &contact.own.Object()) Notify(body->Object(), handler, contact);
}

/// The body of a trigger that is swept along its path.
RigidBody* SweptBodyOf(const Collider& collider) {
    RigidBody* body = collider.Body();
    return collider.isTrigger && body && body->continuous ? body : nullptr;
}

/// The fraction of its motion at which `a`, now at the end of it, first touched `b`; infinite if it never did.
float FirstTouch(const Collider& a, Vec2 motion, const Collider& b) {
    float first = Infinity;
    for (const ConvexShape& shape : a.WorldShapes()) {
        // The shape stands at the end of the step, so it is moved back by the motion and swept
        // forward again.
        const auto impact = b.SweptBy(shape.Transformed({.origin = -motion}), motion);
        if (impact) first = std::min(first, impact->fraction);
    }
    return first;
}

bool IsSameHeading(Vec2 a, Vec2 b) {
    // Two zero velocities are equal; otherwise the angle must stay below about 0.8 degrees. A
    // change of speed alone does not count.
    return a == b || Dot(a.Normalized(), b.Normalized()) > 0.9999f;
}

} // namespace

void ContactTracker::Report(std::span<Collider* const> simulating,
                            const std::map<ColliderPair, SolidTouch>& solidTouches) {
    interruptedAt.clear();
    for (auto& [pair, state] : touching) state.seen = false;
    for (const auto& [pair, touch] : solidTouches)
        Note({.trigger = false, .a = touch.a, .b = touch.b, .solid = &touch});
    FindTriggerOverlaps(simulating);
    NoteExits();

    // Exits with a fraction above 0 go last. Before them come solid events, then trigger events by
    // fraction, so a trigger touched at 0.25 is told before one at 0.6. The exit of a parted pair
    // has fraction 0 and so precedes its new enter.
    std::ranges::stable_sort(events, {}, [](const Event& it) {
        return std::tuple(it.phase == Phase::Exit && it.fraction > 0, it.trigger, it.fraction);
    });
    // A handler that destroys a collider adds to the queue.
    for (; !events.empty(); events.pop_front()) {
        // Adding to the back of a deque leaves this reference valid. The event is popped only
        // after delivery, so `EndContactsOf` still finds it in the queue.
        const Event& event = events.front();
        if (event.trigger && event.phase == Phase::Enter) {
            DeliverTriggerEnter(event);
        } else {
            Deliver(event);
        }
    }
}

Vec2 ContactTracker::SweptMotionOf(const Collider& collider) {
    const RigidBody* body = collider.Body();
    return body ? body->current.position - body->previous.position : Vec2::Zero;
}

void ContactTracker::FindTriggerOverlaps(std::span<Collider* const> simulating) {
    struct Candidate {
        Collider* collider;
        Rect reach;
    };
    // Grouped by layer, so that a crowd of projectiles, which ignore each other, is skipped in one go.
    std::map<int, std::vector<Candidate>> layers;
    for (Collider* collider : simulating) {
        const Rect& bounds = collider->Bounds();
        // The bounds are those at the end of the step; stretching them back over the motion covers
        // the whole path.
        const Rect reach = bounds.Including(bounds.Moved(-SweptMotionOf(*collider))).Expanded(Vec2::Splat(1e-3f));
        layers[collider->Object().Layer()].push_back({collider, reach});
    }

    for (auto first = layers.begin(); first != layers.end(); ++first) {
        for (auto second = first; second != layers.end(); ++second) {
            if (rules.IgnoredBy(first->first) >> second->first & 1) continue;
            for (std::size_t i = 0; i < first->second.size(); ++i) {
                const Candidate& a = first->second[i];
                // Within one layer a collider meets only those after it, so no pair is tested
                // twice or with itself.
                for (const Candidate& b : std::span(second->second).subspan(first == second ? i + 1 : 0)) {
                    if (a.reach.Overlaps(b.reach)) TestTriggerPair(*a.collider, *b.collider);
                }
            }
        }
    }
}

void ContactTracker::TestTriggerPair(Collider& a, Collider& b) {
    // Two colliders without a body also compare equal here, so static ones are not tested against
    // each other.
    if ((!a.isTrigger && !b.isTrigger) || a.Body() == b.Body() || !rules.Allow(a, b)) return;
    const bool swept = SweptBodyOf(a) || SweptBodyOf(b);
    // Relative motion lets `b` stand still: with `a` moving by 3 and `b` by -1 along x, `a` is
    // swept by 4.
    const Vec2 motion = swept ? SweptMotionOf(a) - SweptMotionOf(b) : Vec2::Zero;
    const float first = FirstTouch(a, motion, b);
    if (first > 1) return;

    if (touching.contains(PairOf(a, b))) {
        // Off one arm of a concave collider and into another is a second hit.
        const bool parted = (IsProjectile(a) || IsProjectile(b)) && first * motion.Length() > PartedDistance;
        if (!parted) {
            // A swept pair that met on the way but is apart at the end stays unseen, and
            // `NoteExits` ends it.
            if (!swept || a.Overlaps(b)) Note({.trigger = true, .a = &a, .b = &b});
            return;
        }
        touching.erase(PairOf(a, b));
        events.push_back({Phase::Exit, true, &a, &b, 0});
    }
    // Without a sweep `FirstTouch` gives 0 for an overlap, so the end of the step is written
    // instead.
    Note({.trigger = true, .a = &a, .b = &b, .fraction = swept ? first : 1});
}

bool ContactTracker::IsProjectile(const Collider& collider) {
    const RigidBody* body = SweptBodyOf(collider);
    return body && !body->solid;
}

void ContactTracker::Note(Event event) {
    const Touching fresh{event.a, event.b, event.trigger};
    const auto [entry, isNew] = touching.try_emplace(PairOf(*event.a, *event.b), fresh);
    // Overwriting the entry also sets `seen` again. A new entry already equals `fresh`, so it
    // cannot count as changed.
    const bool changedKind = std::exchange(entry->second, fresh).trigger != event.trigger;
    if (changedKind) events.push_back({Phase::Exit, !event.trigger, event.a, event.b});
    event.phase = isNew || changedKind ? Phase::Enter : Phase::Stay;
    events.push_back(event);
}

void ContactTracker::NoteExits() {
    std::erase_if(touching, [this](const auto& entry) {
        const Touching& state = entry.second;
        // A pair with a reference that is gone is dropped without an event.
        if (!state.seen && state.a && state.b) events.push_back({Phase::Exit, state.trigger, state.a, state.b});
        return !state.seen;
    });
}

void ContactTracker::DeliverTriggerEnter(const Event& event) {
    struct Held {
        RigidBody* body;
        Vec2 end, touch, velocity;
    };
    std::vector<Held> held;
    for (const Collider* collider : {event.a, event.b}) {
        RigidBody* body = SweptBodyOf(*collider);
        if (!body) continue;
        const auto interrupted = interruptedAt.find(body->InstanceId());
        if (interrupted == interruptedAt.end()) {
            // A body that the solver has moved stays where the solver put it.
            const Vec2 end = body->Position();
            // For a step from 0 to 10 and a fraction of 0.25, the body stands at 2.5 while the
            // handlers run.
            if (!body->solid)
                held.push_back({body, end, Lerp(body->previous.position, end, event.fraction), body->velocity});
        } else if (event.fraction > interrupted->second) {
            // Forgotten, so that the pair can enter in a later step if it is reached after all.
            touching.erase(PairOf(*event.a, *event.b));
            return;
        }
    }

    const auto stand = [](RigidBody& body, Vec2 position) {
        body.current.position = position;
        body.Show(body.current);
    };
    for (const Held& hold : held) stand(*hold.body, hold.touch);
    Deliver(event);
    for (const auto& [body, end, touch, velocity] : held) {
        // Only a body left where it was put, with its heading kept, goes on to its end. Otherwise
        // the fraction is recorded, and enters that lie beyond it are dropped.
        if (body->IsSimulating() && !body->Object().IsDoomed() && body->Position() == touch &&
            IsSameHeading(body->velocity, velocity)) {
            stand(*body, end);
        } else {
            interruptedAt[body->InstanceId()] = event.fraction;
        }
    }
}

void ContactTracker::Deliver(const Event& event) {
    const Handler handler = Handlers[event.trigger][static_cast<int>(event.phase)];
    Contact forA{*event.a, *event.b}, forB{*event.b, *event.a};
    if (event.solid) {
        forA.points = forB.points = event.solid->points;
        for (ContactPoint& point : forB.points) point.normal = -point.normal;
        forA.relativeVelocity = event.solid->relativeVelocity;
        forB.relativeVelocity = -event.solid->relativeVelocity;
    }
    Notify(handler, forA);
    Notify(handler, forB);
}

void ContactTracker::EndContactsOf(const Collider& collider) {
    std::vector<Event> exits;
    std::erase_if(touching, [&](const auto& entry) {
        const Touching& state = entry.second;
        const bool involved = state.a == &collider || state.b == &collider;
        if (involved && state.a && state.b) exits.push_back({Phase::Exit, state.trigger, state.a, state.b});
        return involved;
    });
    // Delivered only after `erase_if` is done, because a handler may destroy another collider and
    // so change `touching` again.
    for (const Event& exit : exits) {
        // An exit must not overtake its pair's enter or stay.
        const auto samePair = [&](const Event& it) { return PairOf(*it.a, *it.b) == PairOf(*exit.a, *exit.b); };
        if (std::ranges::any_of(events, samePair)) {
            events.push_back(exit);
        } else {
            Deliver(exit);
        }
    }
}

} // namespace Wexmoral
