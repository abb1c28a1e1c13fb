/*
 * Moves a shutter back and forth between two local points while its map is active, and tints its
 * lights by how fast it moves. Deactivating it puts it back at the first point.
 */
#include "arena/mechanics/clockwork_shutter.h"

#include "engine/physics/physics.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {

namespace {

constexpr float MotionTint = 0.3f;

} // namespace

void ClockworkShutter2D::OnMapActiveChanged(bool active) {
    Object().Get<Collider>()->SetEnabled(active);
    shutterBody->simulated = active;
    activatedAt = Time::StepTime();
    Object().SetLocalPosition(LocalPointAt(active ? phaseOffset : 0));
    if (!active) RestoreColors(statusRenderers);
}

void ClockworkShutter2D::OnPhysicsStep() {
    if (!IsMapActive()) return;
    const float phase = phaseOffset + std::max(0.0f, Time::Since(activatedAt)) / std::max(cycleDuration, 1.0f);
    shutterBody->MovePosition(Object().Parent()->TransformPoint(LocalPointAt(phase)));
    for (const TintedSprite& light : statusRenderers)
        light.Tint(motionColor, std::abs(std::sin(phase * Tau)) * MotionTint);
}

Vec2 ClockworkShutter2D::LocalPointAt(float phase) const {
    // Phase 0 gives `localPointA`, 0.25 the middle, 0.5 `localPointB`, and 1 is back at the start;
    // the cosine slows it at both ends.
    return Lerp(localPointA, localPointB, 0.5f - 0.5f * std::cos(Repeat(phase, 1) * Tau));
}

} // namespace Wexmoral::TwoD
