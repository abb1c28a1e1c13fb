#pragma once

#include <span>
#include <vector>

#include "engine/physics/convex_shape.h"
#include "engine/scene/component.h"

namespace Wexmoral {

class RigidBody;

/// A contact takes the geometric mean of the two frictions and the greater bounciness.
struct PhysicsMaterial {
    float friction = 0.4f;
    float bounciness = 0;

    bool operator==(const PhysicsMaterial&) const = default;
};

/// One logical shape, on its object's layer. It belongs to the nearest body on its object or above it; without one
/// it is static and follows its transform. Its shape can be asked about even while it is disabled.
class Collider : public Component {
public:
    /// A trigger reports overlaps and stops nothing.
    bool isTrigger = false;
    PhysicsMaterial material;

    RigidBody* Body() const;

    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 value);

    /// Enabled, active, and not on a body that is out of the simulation.
    bool IsSimulating() const;

    /// In the world, at its body's physical pose.
    const Rect& Bounds() const;
    std::span<const ConvexShape> WorldShapes() const;
    /// In world units along its body's axes.
    std::span<const ConvexShape> BodyShapes() const;

    /// The point itself when it lies inside.
    Vec2 ClosestPoint(Vec2 point) const;
    bool Contains(Vec2 point) const { return Overlaps(ConvexShape::Circle(point, 0)); }
    bool Overlaps(const ConvexShape& shape) const;
    bool Overlaps(const Collider& other) const;
    /// Infinite when either has no shape.
    ShapeDistance DistanceTo(const Collider& other) const;
    std::optional<ShapeImpact> SweptBy(const ConvexShape& moving, Vec2 motion) const;

protected:
    explicit Collider(bool trigger) : Component(EngineExecutionOrder), isTrigger(trigger) {}

    void SetLocalShapes(std::vector<ConvexShape> shapes);

private:
    friend class RigidBody;
    friend class SolidWorld;

    void OnAttach() override { FindBody(); }
    void OnParentChanged() override { FindBody(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void FindBody(const RigidBody* leaving = nullptr);
    Affine ShapeToBody() const;
    void Refresh() const;

    Ref<RigidBody> body;
    Vec2 offset;
    std::vector<ConvexShape> localShapes;

    // Derived from the above and the transform, when first asked for.
    mutable std::vector<ConvexShape> bodyShapes, worldShapes;
    mutable Affine shapeToBody, bodyToWorld;
    mutable Rect bounds;
    mutable std::uint32_t seenRevision = 0;
    mutable bool stale = true;
    mutable int shapeRevision = 0; ///< rises with every change of `bodyShapes`
};

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec2 boxSize = Vec2::One, bool trigger = false) : Collider(trigger) { SetSize(boxSize); }

    Vec2 Size() const { return size; }
    void SetSize(Vec2 value);

private:
    Vec2 size;
};

class CircleCollider final : public Collider {
public:
    explicit CircleCollider(float circleRadius = 0.5f, bool trigger = false) : Collider(trigger) {
        SetRadius(circleRadius);
    }

    float Radius() const { return radius; }
    void SetRadius(float value);

private:
    float radius = 0;
};

/// Any number of outlines, concave or not, of either winding. Each is filled.
class PolygonCollider final : public Collider {
public:
    explicit PolygonCollider(std::vector<Path> outlines = {}, bool trigger = false) : Collider(trigger) {
        SetPaths(std::move(outlines));
    }

    const std::vector<Path>& Paths() const { return paths; }
    void SetPaths(std::vector<Path> value);

private:
    std::vector<Path> paths;
};

} // namespace Wexmoral
