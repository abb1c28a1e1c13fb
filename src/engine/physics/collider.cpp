/*
 * Keeps a collider's shapes in three stages: the local ones set by the subclasses, the same along
 * the body's axes, and the same in the world. The setters and a change of body only raise `stale`;
 * the queries go through `Refresh`, which rebuilds no more than has changed. Questions of
 * distance, overlap and sweep are then answered shape by shape, keeping the nearest or earliest
 * result. Enabling, disabling and destruction are passed on to the physics world.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace Wexmoral {
namespace {

/// A generous first test, before the exact one.
bool AreNear(const Rect& a, const Rect& b) {
    // The margin exceeds the gap of 1e-4 at which `Sweep` calls shapes touching, so this test does
    // not throw out a pair that the exact one would accept.
    return a.Expanded(Vec2::Splat(1e-3f)).Overlaps(b);
}

} // namespace

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}
void Collider::OnDisable() {
    PhysicsWorld::Get().Remove(*this);
}
void Collider::OnDestroy() {
    PhysicsWorld::Get().EndContactsOf(*this);
}

RigidBody* Collider::Body() const {
    return body;
}

bool Collider::IsSimulating() const {
    return IsActiveAndEnabled() && (!body || body->IsSimulating());
}

void Collider::FindBody(const RigidBody* leaving) {
    body = Object().GetInParents<RigidBody>();
    // A body that is leaving can still be found on its object, so the search goes on from that
    // object's parent.
    if (leaving && body == leaving) {
        const SceneObject* above = leaving->Object().Parent();
        body = above ? above->GetInParents<RigidBody>() : nullptr;
    }
    stale = true;
}

void Collider::SetOffset(Vec2 value) {
    stale |= std::exchange(offset, value) != value;
}

void Collider::SetLocalShapes(std::vector<ConvexShape> shapes) {
    localShapes = std::move(shapes);
    stale = true;
}

// Built from local values only, so that it stays exactly the same while the body moves.
Affine Collider::ShapeToBody() const {
    Affine transform{.origin = offset};
    // Without a body, the world's rotation and scale go in here, and `Refresh` adds only the
    // position.
    if (!body) return Affine{Object().LocalToWorld().xAxis, Object().LocalToWorld().yAxis} * transform;
    const SceneObject* object = &Object();
    for (; object != &body->Object() && object->Parent(); object = object->Parent()) {
        transform = Affine::From(object->LocalPosition(), object->LocalRotation(), object->LocalScale()) * transform;
    }
    // The body's own object gives only its scale here; its position and rotation come in through
    // the body's frame.
    return Affine::From({}, 0, object->WorldScale()) * transform;
}

void Collider::Refresh() const {
    bool reshaped = std::exchange(stale, false);
    // The exchange stands first so that the revision is recorded even when `stale` alone forces
    // the work.
    if (std::exchange(seenRevision, Object().TransformRevision()) != Object().TransformRevision() || reshaped) {
        const Affine transform = ShapeToBody();
        // A move can raise the revision and yet leave this transform equal; then the body shapes
        // and `shapeRevision` stay as they are.
        reshaped |= std::exchange(shapeToBody, transform) != transform;
    }
    if (reshaped) {
        ++shapeRevision;
        bodyShapes = localShapes;
        for (ConvexShape& shape : bodyShapes) shape = shape.Transformed(shapeToBody);
        worldShapes.resize(bodyShapes.size());
    }

    const Affine frame = body ? body->Frame() : Affine{.origin = Object().Position()};
    if (std::exchange(bodyToWorld, frame) == frame && !reshaped) return;
    // With no shapes the bounds are this empty rectangle at the offset point; otherwise the first
    // shape replaces it.
    bounds = Rect::FromCenter(frame.Point(shapeToBody.origin), {});
    for (std::size_t i = 0; i < bodyShapes.size(); ++i) {
        worldShapes[i] = bodyShapes[i].Transformed(frame);
        bounds = i == 0 ? worldShapes[i].Bounds() : bounds.Including(worldShapes[i].Bounds());
    }
}

const Rect& Collider::Bounds() const {
    Refresh();
    return bounds;
}

std::span<const ConvexShape> Collider::WorldShapes() const {
    Refresh();
    return worldShapes;
}

std::span<const ConvexShape> Collider::BodyShapes() const {
    Refresh();
    return bodyShapes;
}

Vec2 Collider::ClosestPoint(Vec2 point) const {
    // With no shapes the point itself comes back.
    ShapeDistance nearest{.pointB = point};
    for (const ConvexShape& shape : WorldShapes()) {
        nearest = std::ranges::min(nearest, DistanceBetween(ConvexShape::Circle(point, 0), shape), {},
                                   &ShapeDistance::distance);
    }
    return nearest.IsOverlapped() ? point : nearest.pointB;
}

bool Collider::Overlaps(const ConvexShape& shape) const {
    // A sweep without motion hits only what touches at the start.
    return SweptBy(shape, {}).has_value();
}

bool Collider::Overlaps(const Collider& other) const {
    return std::ranges::any_of(other.WorldShapes(), [this](const ConvexShape& shape) { return Overlaps(shape); });
}

ShapeDistance Collider::DistanceTo(const Collider& other) const {
    ShapeDistance nearest;
    for (const ConvexShape& mine : WorldShapes()) {
        for (const ConvexShape& theirs : other.WorldShapes()) {
            nearest = std::ranges::min(nearest, DistanceBetween(mine, theirs), {}, &ShapeDistance::distance);
        }
    }
    return nearest;
}

std::optional<ShapeImpact> Collider::SweptBy(const ConvexShape& moving, Vec2 motion) const {
    const Rect start = moving.Bounds();
    const Rect reach = start.Including(start.Moved(motion));
    std::optional<ShapeImpact> first;
    if (!AreNear(reach, Bounds())) return first;
    // `Bounds` above has refreshed `worldShapes`, so the member can be read directly.
    for (const ConvexShape& shape : worldShapes) {
        const auto impact = AreNear(reach, shape.Bounds()) ? Sweep(moving, motion, shape) : std::nullopt;
        if (impact && (!first || impact->fraction < first->fraction)) first = impact;
    }
    return first;
}

void BoxCollider::SetSize(Vec2 value) {
    if (std::exchange(size, value) != value) SetLocalShapes({ConvexShape::Box({}, value)});
}

void CircleCollider::SetRadius(float value) {
    // A negative radius is kept as given but makes a circle of radius 0.
    if (std::exchange(radius, value) != value) SetLocalShapes({ConvexShape::Circle({}, std::max(value, 0.0f))});
}

void PolygonCollider::SetPaths(std::vector<Path> value) {
    paths = std::move(value);
    std::vector<ConvexShape> shapes;
    for (const Path& path : paths) std::ranges::copy(Decompose(path), std::back_inserter(shapes));
    SetLocalShapes(std::move(shapes));
}

} // namespace Wexmoral
