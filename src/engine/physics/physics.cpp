/*
 * Answers the game's spatial queries by sweeping convex shapes against the world's colliders. The
 * public casts and overlaps build their shapes and end in one shared routine: a ray is a circle of
 * radius 0, and an overlap is a cast of length 0. The two ignore functions write to the world's
 * collision rules, which the queries do not consult.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace Wexmoral::Physics {
namespace {

/// Stands in for an endless cast, and is further than anything in a scene.
constexpr float LongestCast = 1000;

bool Passes(const Collider& collider, QueryFilter filter) {
    // The shift comes before the &, so a collider on layer 3 passes when bit 3 of the mask is set.
    return (filter.layerMask >> collider.Object().Layer() & 1) && (filter.triggers || !collider.isTrigger) &&
           collider.IsSimulating();
}

std::vector<CastHit> Cast(std::span<const ConvexShape> shapes, Vec2 direction, float distance, QueryFilter filter,
                          const RigidBody* excluded = nullptr) {
    // An infinite distance has to go before the multiplication, since infinity times a zero
    // component is NaN. A negative one becomes 0.
    distance = Clamp(distance, 0, LongestCast);
    const Vec2 motion = direction.Normalized() * distance;
    Rect reach = shapes.empty() ? Rect{} : shapes.front().Bounds();
    for (const ConvexShape& shape : shapes) reach = reach.Including(shape.Bounds());
    // The box covers the start, the end and all between. The small margin keeps rounding from
    // discarding a collider that is just touched.
    reach = reach.Including(reach.Moved(motion)).Expanded(Vec2::Splat(1e-3f));

    std::vector<CastHit> hits;
    for (Collider* collider : PhysicsWorld::Get().Colliders()) {
        if (!Passes(*collider, filter) || (excluded && collider->Body() == excluded)) continue;
        if (!reach.Overlaps(collider->Bounds())) continue;
        std::optional<ShapeImpact> first;
        for (const ConvexShape& shape : shapes) {
            const auto impact = collider->SweptBy(shape, motion);
            // Only the earliest impact of all the shapes is kept, which is what gives one hit for
            // a collider.
            if (impact && (!first || impact->fraction < first->fraction)) first = impact;
        }
        if (first) hits.push_back({collider, first->fraction * distance, first->point, first->normal});
    }
    // Being stable, the sort leaves hits at equal distances in the order of the world's collider
    // list.
    std::ranges::stable_sort(hits, {}, &CastHit::distance);
    return hits;
}

std::vector<Collider*> Overlap(const ConvexShape& shape, QueryFilter filter) {
    std::vector<Collider*> colliders;
    for (const CastHit& hit : Cast({&shape, 1}, {}, 0, filter)) colliders.push_back(hit.collider);
    return colliders;
}

} // namespace

std::vector<CastHit> Raycast(Vec2 origin, Vec2 direction, float distance, QueryFilter filter) {
    return CircleCast(origin, 0, direction, distance, filter);
}

std::vector<CastHit> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, QueryFilter filter) {
    return Cast(std::array{ConvexShape::Circle(origin, radius)}, direction, distance, filter);
}

std::vector<CastHit> BoxCast(Vec2 origin, Vec2 size, float degrees, Vec2 direction, float distance,
                             QueryFilter filter) {
    return Cast(std::array{ConvexShape::Box(origin, size, degrees)}, direction, distance, filter);
}

std::vector<CastHit> BodyCast(const RigidBody& body, Vec2 direction, float distance, QueryFilter filter) {
    std::vector<ConvexShape> shapes;
    for (const Collider* collider : body.Colliders()) {
        // The body's own triggers are cast too. Passing the body on as excluded keeps its
        // colliders from being reported as starting overlaps.
        if (collider->IsActiveAndEnabled()) std::ranges::copy(collider->WorldShapes(), std::back_inserter(shapes));
    }
    return Cast(shapes, direction, distance, filter, &body);
}

std::vector<Collider*> OverlapCircle(Vec2 center, float radius, QueryFilter filter) {
    return Overlap(ConvexShape::Circle(center, radius), filter);
}

std::vector<Collider*> OverlapBox(Vec2 center, Vec2 size, float degrees, QueryFilter filter) {
    return Overlap(ConvexShape::Box(center, size, degrees), filter);
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Get().rules.IgnoreLayers(layerA, layerB, ignore);
}

void IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    PhysicsWorld::Get().rules.IgnorePair(a, b, ignore);
}

} // namespace Wexmoral::Physics
