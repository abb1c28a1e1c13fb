/*
 * Keeps a body's physical pose in step with its object's transform and carries it through each
 * physics step. A transform that differs from the shown pose was written by the game, and is
 * adopted as a teleport; position, rotation and frame are read through Pose() for that reason. A
 * step runs BeginStep, then the solver or Drift, then EndStep.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/collider.h"
#include "engine/physics/gravity.h"
#include "engine/physics/physics_world.h"

namespace Wexmoral {
namespace {

/// Degrees a second. Any faster and a loose piece strobes instead of tumbling.
constexpr float MaxSpin = 1800;
// Keeps divisions by mass finite when the mass is zero or negative.
constexpr float MinMass = 1e-4f;

MassProperties SolidMassOf(const RigidBody& body) {
    std::vector<ConvexShape> shapes;
    for (const Collider* collider : body.Colliders()) {
        if (collider->isTrigger || !collider->IsActiveAndEnabled()) continue;
        shapes.insert(shapes.end(), collider->BodyShapes().begin(), collider->BodyShapes().end());
    }
    return MassProperties::Of(shapes);
}

} // namespace

void RigidBody::OnAttach() {
    shown = previous = current = {Object().Position(), Object().Rotation()};
    for (Collider* collider : Object().GetAllInChildren<Collider>(Search::IncludeInactive)) collider->FindBody();
}

void RigidBody::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}
void RigidBody::OnDisable() {
    PhysicsWorld::Get().Remove(*this);
}

void RigidBody::OnDestroy() {
    if (Object().IsDoomed()) return;
    for (Collider* collider : Colliders()) collider->FindBody(this);
}

std::vector<Collider*> RigidBody::Colliders() const {
    std::vector<Collider*> colliders = Object().GetAllInChildren<Collider>(Search::IncludeInactive);
    // A collider further down the hierarchy may belong to another body.
    std::erase_if(colliders, [this](const Collider* collider) { return collider->Body() != this; });
    return colliders;
}

const RigidBody::BodyPose& RigidBody::Pose() const {
    // The exchange records the revision while testing it, so the transform is compared only after
    // a change.
    if (std::exchange(shownRevision, Object().TransformRevision()) != Object().TransformRevision()) {
        // Each on its own, so that turning or scaling a body does not pull it back to its interpolated position.
        const BodyPose written{Object().Position(), Object().Rotation()};
        if (written.position != shown.position) previous.position = current.position = written.position;
        if (written.rotation != shown.rotation) previous.rotation = current.rotation = written.rotation;
        shown = written;
    }
    return current;
}

const Affine& RigidBody::Frame() const {
    if (std::exchange(frameRotation, Rotation()) != current.rotation) frame = Affine::From({}, current.rotation);
    frame.origin = current.position;
    return frame;
}

void RigidBody::SetPosition(Vec2 value) {
    // Takes over a pending write first. Otherwise Show would record the new revision, and a
    // rotation just written by the game would be lost.
    Pose();
    // Setting both poses keeps interpolation from sliding the object across the jump.
    previous.position = current.position = value;
    targetPosition.reset();
    Show({value, shown.rotation});
}

void RigidBody::SetRotation(float degrees) {
    Pose();
    previous.rotation = current.rotation = degrees;
    targetRotation.reset();
    Show({shown.position, degrees});
}

void RigidBody::Show(BodyPose pose) {
    if (pose == shown) return;
    Object().SetPose(pose.position, pose.rotation);
    // Under a parent the pose may come back slightly rounded. Reading it again keeps the next
    // Pose() from taking that difference for a write by the game.
    shown = Object().Parent() ? BodyPose{Object().Position(), Object().Rotation()} : pose;
    shownRevision = Object().TransformRevision();
}

void RigidBody::ShowInterpolated(float fraction) {
    Pose();
    if (!simulated) previous = current;
    Show({Lerp(previous.position, current.position, fraction), Lerp(previous.rotation, current.rotation, fraction)});
}

Vec2 RigidBody::CenterOfMass() const {
    return centerOfMass ? *centerOfMass : SolidMassOf(*this).center;
}

float RigidBody::Inertia() const {
    // An empty optional compares less than any number, so an unset inertia falls through just as
    // zero or a negative one does.
    if (inertia > 0.0f) return *inertia;
    const float perMass = SolidMassOf(*this).inertiaPerMass;
    // Without solid area the body gets an inertia equal to its mass, which keeps the division in
    // AddAngularImpulse finite.
    return std::max(mass, MinMass) * (perMass > 0 ? perMass : 1);
}

void RigidBody::AddImpulse(Vec2 impulse) {
    if (IsPushable()) velocity += impulse / std::max(mass, MinMass);
}

void RigidBody::AddImpulseAt(Vec2 impulse, Vec2 worldPoint) {
    AddImpulse(impulse);
    // The lever arm crossed with the impulse: (0, 2) applied 3 units to the right of the centre
    // gives 3 * 2 = 6.
    AddAngularImpulse(Cross(worldPoint - WorldCenterOfMass(), impulse));
}

void RigidBody::AddAngularImpulse(float impulse) {
    if (IsPushable() && !freezeRotation) angularVelocity += impulse / Inertia() * RadToDeg;
}

void RigidBody::Stop() {
    velocity = {};
    angularVelocity = 0;
}

void RigidBody::BeginStep(float seconds) {
    previous = Pose();
    solid = false;
    if (!simulated) return;
    mass = std::max(mass, MinMass);

    if (type == BodyType::Dynamic) {
        AddImpulse(std::exchange(force, {}) * seconds);
        // Dividing lets strong drag slow a body without reversing it. With a drag of 60 and a step
        // of 0.02 s the divisor is 2.2, whereas a factor of 1 - 1.2 would flip the sign.
        velocity = (velocity + Gravity * (gravityScale * seconds)) / (1 + seconds * linearDrag);
        angularVelocity /= 1 + seconds * angularDrag;
    }
    angularVelocity = freezeRotation ? 0 : Clamp(angularVelocity, -MaxSpin, MaxSpin);
    // One bad number must not poison the solver for every body.
    if (!std::isfinite(velocity.x + velocity.y + angularVelocity)) Stop();

    // Saved before a move target replaces them, so that EndStep can give them back.
    velocityBeforeMove = velocity;
    spinBeforeMove = angularVelocity;
    if (targetPosition) velocity = (*targetPosition - current.position) / seconds;
    if (targetRotation) angularVelocity = DeltaAngle(current.rotation, *targetRotation) / seconds;
}

void RigidBody::Drift(float seconds) {
    current.position += velocity * seconds;
    current.rotation += angularVelocity * seconds;
}

void RigidBody::EndStep() {
    if (!simulated) return;
    const bool unstoppable = type == BodyType::Kinematic;
    if (const auto target = std::exchange(targetPosition, std::nullopt)) {
        velocity = velocityBeforeMove;
        // A kinematic body lands exactly on its target, free of rounding. A dynamic one stays
        // where the solver left it, as something may have blocked it.
        if (unstoppable) current.position = *target;
    }
    if (const auto target = std::exchange(targetRotation, std::nullopt)) {
        angularVelocity = spinBeforeMove;
        if (unstoppable) current.rotation = previous.rotation + DeltaAngle(previous.rotation, *target);
    }
    // A float loses its fractions as it grows, so whole turns are dropped.
    if (const float turns = 360 * std::trunc(current.rotation / 360); turns != 0) {
        current.rotation -= turns;
        // Both lose the same turns, or interpolation would spin the body back. With 725 before and
        // 730 now, they become 5 and 10.
        previous.rotation -= turns;
    }
    Show(current);
}

} // namespace Wexmoral
