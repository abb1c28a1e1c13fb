#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"

namespace Wexmoral {

class Collider;

enum class BodyType { Dynamic, Kinematic };

/// Moves its object, and the colliders on it and below it, in physics steps. It never sleeps.
///
/// Between steps the object's transform shows an interpolated pose, a little behind `Position` and `Rotation`.
/// Writing the transform teleports the body at once; nothing ever needs syncing.
class RigidBody final : public Component {
public:
    explicit RigidBody(BodyType bodyType = BodyType::Dynamic) : Component(EngineExecutionOrder), type(bodyType) {}

    BodyType type;
    /// When false the body stands still, and its colliders take no part in contacts or queries.
    bool simulated = true;
    /// Its triggers are swept along its path, and its solid colliders do not pass through other moving bodies.
    bool continuous = false;
    bool freezeRotation = false;

    Vec2 velocity;             ///< of the centre of mass
    float angularVelocity = 0; ///< degrees a second
    float mass = 1;
    float gravityScale = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;

    Vec2 Position() const { return Pose().position; }
    float Rotation() const { return Pose().rotation; }
    void SetPosition(Vec2 value);
    void SetRotation(float degrees);
    /// Gets there in the next step, pushing what is in the way, and then has its former velocity again.
    void MovePosition(Vec2 target) { targetPosition = target; }
    void MoveRotation(float degrees) { targetRotation = degrees; }

    // Until set, these two follow from the solid colliders. The centre is in world units along the body's own axes.
    Vec2 CenterOfMass() const;
    float Inertia() const;
    void SetCenterOfMass(Vec2 value) { centerOfMass = value; }
    void SetInertia(float value) { inertia = value; }
    Vec2 WorldCenterOfMass() const { return Frame().Point(CenterOfMass()); }

    // Only a simulated dynamic body answers to these. Impulses act at once and forces over the next step. Angular
    // impulses are in radians.
    void AddImpulse(Vec2 impulse);
    void AddImpulseAt(Vec2 impulse, Vec2 worldPoint);
    void AddAngularImpulse(float impulse);
    void AddForce(Vec2 amount) { force += IsPushable() ? amount : Vec2::Zero; }
    void Stop();

    /// The colliders that belong to it, disabled and inactive ones included.
    std::vector<Collider*> Colliders() const;
    /// Its pose, without scale.
    const Affine& Frame() const;
    bool IsSimulating() const { return simulated && IsActiveAndEnabled(); }

private:
    friend class PhysicsWorld;
    friend class SolidWorld;
    friend class ContactTracker;

    struct BodyPose {
        Vec2 position;
        float rotation = 0;

        bool operator==(const BodyPose&) const = default;
    };

    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool IsPushable() const { return type == BodyType::Dynamic && IsSimulating(); }
    /// First takes over whatever the game wrote to the transform.
    const BodyPose& Pose() const;
    void Show(BodyPose pose);
    void ShowInterpolated(float fraction);

    void BeginStep(float seconds);
    /// For a body with nothing solid, which the solver never sees.
    void Drift(float seconds);
    void EndStep();

    mutable BodyPose current;
    mutable BodyPose previous; ///< before the latest step
    mutable BodyPose shown;    ///< what the transform held when it was last looked at
    mutable std::uint32_t shownRevision = 0;
    mutable Affine frame;
    mutable float frameRotation = 0;

    std::optional<Vec2> centerOfMass;
    std::optional<float> inertia;
    std::optional<Vec2> targetPosition;
    std::optional<float> targetRotation;
    Vec2 force;
    Vec2 velocityBeforeMove;
    float spinBeforeMove = 0;
    bool solid = false; ///< in this step
};

} // namespace Wexmoral
