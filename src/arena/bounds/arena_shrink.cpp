/*
 * Narrows and widens the arena by one number, the width scale, where 1 is the full size. A request
 * stores a target and a pending move; physics steps first use up its warning time, then bring the
 * scale closer until it locks on the target. Every change of scale goes through ApplyWidthScale,
 * which passes it on to the bounds, the frame and the four walls together. A reset instead drops
 * the move and lets the caller drive the scale back to 1. AutoWire has to run before a scale is
 * applied, since it finds these parts and captures the full size.
 */
#include "arena/bounds/arena_shrink.h"

#include "arena/bounds/arena_bounds.h"
#include "arena/maps/arena_frame_layout.h"
#include "arena/mobile/mobile_arena_layout.h"
#include "arena/mobile/portrait_arena_preview.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "feel/effects/battle_feedback.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float ScaleEpsilon = 0.0001f;
// Keeps StepLimit above zero; with no step at all a move would never reach its target and lock.
constexpr float MinWallStep = 0.001f;
constexpr float LockPulseDuration = 0.18f;
constexpr Color ShrinkFeedbackColor{1.1f, 0.56f, 0.2f, 1};
constexpr float StartCueStrength = 0.55f;
constexpr float LockCueStrength = 0.4f;

float ClampScale(float scale) {
    return Clamp(scale, ArenaShrink2D::MinimumWidthScale, 1);
}

// Kinematic, so that contacts cannot push the wall away and only PlaceWall moves it.
RigidBody& EnsureWallBody(BoxCollider& wall) {
    RigidBody& body = wall.Body() ? *wall.Body() : wall.Object().Add<RigidBody>();
    body.type = BodyType::Kinematic;
    body.simulated = body.freezeRotation = true;
    return body;
}

void PlaceWall(BoxCollider* wall, Vec2 position, Vec2 size, bool immediate) {
    if (!wall) return;
    wall->SetSize(size);
    RigidBody& body = EnsureWallBody(*wall);
    // The body may belong to another object than the collider, so the target is shifted by the
    // offset between them. With the body at x = 0 and the wall at 8, a wall wanted at 7 puts the
    // body at -1.
    position += body.Object().Position() - wall->Object().Position();
    body.SetRotation(0);
    // A reset jumps there, while an animated wall is moved through the physics step.
    immediate ? body.SetPosition(position) : body.MovePosition(position);
}

} // namespace

// Replaces any move under way and starts from the scale reached so far. A target equal to the
// current scale still makes a move if there is a warning to show, and the revision rises in either
// case. Only narrowing plays the cue.
void ArenaShrink2D::RequestWidthScale(float targetScale, float warningDuration, float moveDuration) {
    AutoWire();
    CancelAnimation();
    targetWidthScale = ClampScale(targetScale);
    ++boundsRevision;
    if (std::abs(targetWidthScale - currentWidthScale) > ScaleEpsilon || warningDuration > ScaleEpsilon) {
        move = Move{currentWidthScale, std::max(warningDuration, 0.0f), std::max(moveDuration, 0.0f)};
    }
    ApplyFrameRuntimeProperties();
    if (targetWidthScale < currentWidthScale - ScaleEpsilon) PlayBoundaryFeedback(StartCueStrength);
}

void ArenaShrink2D::ResetInstant() {
    BeginResetTransition();
    // Start and end are now both 1, so a later SetResetTransitionProgress stays at full size.
    resetStartWidthScale = 1;
    ApplyWidthScale(1, true);
}

void ArenaShrink2D::BeginResetTransition() {
    AutoWire();
    CancelAnimation();
    resetStartWidthScale = currentWidthScale;
    // The revision rises only if the old target was narrower than full size, so repeated resets do
    // not count again.
    if (std::exchange(targetWidthScale, 1) < 1 - ScaleEpsilon) ++boundsRevision;
}

void ArenaShrink2D::SetResetTransitionProgress(float progress) {
    CancelAnimation();
    ApplyWidthScale(Lerp(resetStartWidthScale, 1, progress), true);
}

void ArenaShrink2D::OnPhysicsStep() {
    if (!move) return;
    // A step that outlasts the warning gives its remainder to the move: with 0.005 s of warning
    // left in a step of 0.02 s, the walls move for 0.015 s.
    const float warned = std::min(move->warningRemaining, Time::Delta());
    const float seconds = Time::Delta() - warned;
    move->warningRemaining -= warned;
    if (seconds <= 0) return ApplyFrameRuntimeProperties();

    float desired = targetWidthScale;
    if (move->duration > ScaleEpsilon) {
        move->elapsed += seconds;
        desired = Lerp(move->startScale, targetWidthScale, SmoothStep(move->elapsed / move->duration));
    }
    // The curve gives the wish and StepLimit the most that is allowed, so the scale can lag
    // behind. That is why the lock waits for the scale itself and not for the duration to run out.
    ApplyWidthScale(MoveTowards(currentWidthScale, desired, StepLimit()), false);
    if (std::abs(currentWidthScale - targetWidthScale) <= ScaleEpsilon) Lock();
}

void ArenaShrink2D::OnUpdate() {
    if (!lockPulseStartedAt) return;
    // Cleared before the refresh, so that the last one writes a pulse of 0 to the frame.
    if (Time::Since(*lockPulseStartedAt) >= LockPulseDuration) lockPulseStartedAt.reset();
    ApplyFrameRuntimeProperties();
}

// Each wall travels half of the change in size, hence the factor 2: at a length of 17, a wall step
// of 0.085 allows a change of 0.01 in scale. The longer side counts if both shrink, so neither
// pair of walls exceeds the step.
float ArenaShrink2D::StepLimit() const {
    const float length = shrinkHeightWithWidth ? std::max(fullSize.x, fullSize.y) : fullSize.x;
    return length > ScaleEpsilon ? 2 * std::max(maximumWallStep, MinWallStep) / length : 1;
}

void ArenaShrink2D::Lock() {
    // Has to be read before the move is dropped, as it holds the starting scale.
    const bool narrowed = targetWidthScale < move->startScale - ScaleEpsilon;
    move.reset();
    lockPulseStartedAt = Time::Now();
    // Removes the last difference of up to ScaleEpsilon.
    ApplyWidthScale(targetWidthScale, false);
    if (narrowed) PlayBoundaryFeedback(LockCueStrength);
}

void ArenaShrink2D::CancelAnimation() {
    move.reset();
    lockPulseStartedAt.reset();
    ApplyFrameRuntimeProperties();
}

void ArenaShrink2D::AutoWire() {
    if (!arenaBounds) arenaBounds = World::FindFirst<ArenaBounds2D>();
    if (const SceneObject* frame = frameRenderer ? nullptr : World::Find(ArenaFrameLayout2D::FrameName)) {
        frameRenderer = frame->Get<SpriteRenderer>();
    }
    walls.FindMissing();
    if (arenaBounds) arenaBounds->SetPhysicalWalls(walls);
    // Captured once, at the first call: ApplyWidthScale later writes the scaled size into the
    // bounds, and reading that back would make a narrowed arena the full one.
    if (!std::exchange(capturedInitialState, true)) CaptureInitialState();
}

void ArenaShrink2D::CaptureInitialState() {
    if (arenaBounds) {
        center = arenaBounds->Center();
        fullSize = arenaBounds->Size();
    }
    if (frameRenderer) {
        frameBaseScale = frameRenderer->Object().LocalScale();
        frameUsesSize = frameRenderer->slicedSize.has_value();
    }
    // Also keeps a zero size out of the division below.
    if (std::min(fullSize.x, fullSize.y) <= ScaleEpsilon) return;

    if (MobileArenaLayout2D::Active()) {
        fullSize = MobileArenaLayout2D::ArenaSize;
        shrinkHeightWithWidth = frameUsesSize = true;
    } else if (PortraitArenaPreview2D::Active()) {
        const Vec2 previewSize{PortraitArenaPreview2D::ArenaWidth, PortraitArenaPreview2D::CurrentArenaHeight()};
        // Scales the frame by the ratio of new to old size, axis by axis: a preview half as wide
        // halves the x scale. The exchange hands over the old size while storing the new one.
        frameBaseScale = frameBaseScale * previewSize / std::exchange(fullSize, previewSize);
    }
}

void ArenaShrink2D::ApplyWidthScale(float scale, bool immediate) {
    currentWidthScale = ClampScale(scale);
    const Vec2 size = CurrentBounds().Size();
    if (arenaBounds) arenaBounds->SetRuntimeBounds(center, size);

    if (frameRenderer && frameUsesSize) {
        ArenaFrameLayout2D::SetSize(*frameRenderer, size);
    } else if (frameRenderer) {
        frameRenderer->Object().SetLocalScale(frameBaseScale * ScaleOf(currentWidthScale));
    }
    ApplyFrameRuntimeProperties();

    // Walls lie inside the size, with their outer faces on its edge. For 17 by 9.6 and a thickness
    // of 0.4, say, the side walls centre on 8.3 and reach from 8.1 to 8.5. The level walls are
    // 17.4 long and the upright ones 9.2, so they overlap at the corners and leave no gap.
    const Vec2 reach = (size - Vec2::Splat(wallThickness)) / 2;
    const Vec2 level{size.x + wallThickness, wallThickness};
    const Vec2 upright{wallThickness, std::max(wallThickness, size.y - wallThickness)};
    PlaceWall(walls.top, center + Vec2::Up * reach, level, immediate);
    PlaceWall(walls.bottom, center + Vec2::Down * reach, level, immediate);
    PlaceWall(walls.left, center + Vec2::Left * reach, upright, immediate);
    PlaceWall(walls.right, center + Vec2::Right * reach, upright, immediate);
}

// The amount runs from 0 at full size to 1 at the narrowest. The pulse fades from 1 to 0, and is
// at 0.5 after 0.09 s.
void ArenaShrink2D::ApplyFrameRuntimeProperties() const {
    if (!frameRenderer) return;
    PropertyBlock& properties = frameRenderer->properties;
    properties.SetFloat("_ShrinkWarning", move && move->warningRemaining > ScaleEpsilon ? 1 : 0);
    properties.SetFloat("_ShrinkAmount", InverseLerp(1, MinimumWidthScale, currentWidthScale));
    properties.SetFloat("_ShrinkLockPulse",
                        lockPulseStartedAt ? InverseLerp(LockPulseDuration, 0, Time::Since(*lockPulseStartedAt)) : 0);
}

void ArenaShrink2D::PlayBoundaryFeedback(float strength) const {
    // Silent while game time stands still.
    if (Time::Scale() <= 0) return;
    const float innerFace = CurrentBounds().width / 2 - wallThickness;
    // Subtracting the inward direction lands on the opposite side: Left gives the right wall's
    // inner face. Only the side walls get a cue, even if the height shrinks too.
    for (const Vec2 inwards : {Vec2::Right, Vec2::Left}) {
        BattleFeedback2D::Emit(BattleFeedbackKind2D::MapTriggered, center - inwards * innerFace, ShrinkFeedbackColor,
                               inwards, strength);
    }
}

} // namespace Wexmoral::TwoD
