/*
 * Pushes the fighters touching a box along a direction that turns with the object, and shows the
 * flow with sliding arrows and a pulsing tint. The physics step applies the force and may emit a
 * cue, while the frame update only draws. Deactivation disables the trigger, recentres the arrows
 * and restores the colours.
 */
#include "arena/mechanics/map_force_field.h"

#include "arena/mechanics/map_targets.h"
#include "combat/fighter/gun_player.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "feel/effects/battle_feedback.h"

namespace Wexmoral::TwoD {

namespace {

constexpr double ArrowSlidesPerSecond = 0.42;

} // namespace

void MapForceField2D::OnMapActiveChanged(bool active) {
    triggerCollider->SetEnabled(active);
    nextContactFeedbackByBody.clear();
    if (active) return;
    SlideArrows({});
    RestoreColors(visualRenderers);
}

void MapForceField2D::OnPhysicsStep() {
    const Vec2 direction = localDirection.Rotated(Object().Rotation()).Normalized();
    for (GunPlayer2D* fighter : FightersTouching(*triggerCollider)) {
        RigidBody& body = fighter->Body();
        const float push = SpeedHeadroom(body, direction, maxDirectionalSpeed) * acceleration;
        // Multiplying by mass makes push an acceleration, so light and heavy bodies gain speed
        // alike.
        body.AddForce(direction * (push * body.mass));
        if (push > 0.01f && IsStillFighting(*fighter)) ShowPush(body, direction);
    }
}

void MapForceField2D::ShowPush(const RigidBody& body, Vec2 direction) {
    // A body without an entry gets one of 0, so its first cue is not held back by the interval.
    double& nextCueAt = nextContactFeedbackByBody[body.InstanceId()];
    if (Time::Now() < nextCueAt) return;
    nextCueAt = Time::Now() + ContactFeedbackInterval;
    BattleFeedback2D::Emit(BattleFeedbackKind2D::MapTriggered, body.WorldCenterOfMass(), flowColor, direction, 0.35f);
}

void MapForceField2D::OnUpdate() {
    const auto phase = static_cast<float>(std::fmod(ArrowSlidesPerSecond * Time::Now(), 1));
    // Subtracting 0.5 centres the travel: phase 0 gives an offset of -0.21, and a phase near 1
    // gives almost +0.21 before it wraps.
    SlideArrows(localDirection.Normalized() * ((phase - 0.5f) * ArrowTravel));
    for (const TintedSprite& sprite : visualRenderers)
        sprite.Tint(flowColor, 0.08f + 0.12f * Wave01(3.4 * Time::Now()));
}

/// Relative to wherever the arrows are, since the phone layout moves them after they were built.
void MapForceField2D::SlideArrows(Vec2 offset) {
    for (SceneObject* arrow : flowArrows) arrow->SetLocalPosition(arrow->LocalPosition() + (offset - arrowOffset));
    arrowOffset = offset;
}

} // namespace Wexmoral::TwoD
