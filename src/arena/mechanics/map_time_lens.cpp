/*
 * Slows bullets inside a circle and draws a field that glows with their number. Trigger events
 * pass through the bullets record first, and a bullet is told to slow down or recover when that
 * record accepts the change. The lens names itself by InstanceId in both calls. Switching off
 * releases what is still recorded, so that no bullet is left slowed.
 */
#include "arena/mechanics/map_time_lens.h"

#include "arena/mechanics/map_targets.h"
#include "combat/projectiles/bullet.h"
#include "engine/math/smooth_damp.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "feel/effects/battle_feedback.h"

namespace Wexmoral::TwoD {

namespace {

constexpr float EntryPulseDuration = 0.48f;
constexpr float ContactFeedbackInterval = 0.08f;
constexpr float BulletsForFullGlow = 3;
constexpr float GlowRiseTime = 0.07f, GlowFallTime = 0.2f;
constexpr Color EntryFeedbackColor{1.1f, 0.65f, 0.25f, 1};
constexpr Color ExitFeedbackColor{0.38f, 1, 1.15f, 1};

} // namespace

void MapTimeLens2D::OnMapActiveChanged(bool active) {
    triggerCollider->SetEnabled(active);
    if (!active) ReleaseBullets();
    activatedAt = Time::Now();
    lastEntryAt = -Infinity;
    nextContactFeedbackAt = 0;
    displayedActivity = activityVelocity = 0;
    lastEntryDirection = Vec2::Up;
    DrawField();
}

void MapTimeLens2D::OnTriggerEnter(const Contact& contact) {
    Bullet2D* bullet = BulletOf(contact.other);
    if (!bullet || !bullets.Enter(*bullet)) return;

    bullet->EnterMapTimeLens(InstanceId(), projectileSpeedMultiplier, enterBlendDuration);
    const Vec2 position = bullet->Position();
    lastEntryAt = Time::UnscaledNow();
    // Measured in the lens's own space from the collider's centre, so it stays right when the lens
    // is turned. A bullet exactly at the centre has no direction and gets Up.
    lastEntryDirection = (Object().InverseTransformPoint(position) - triggerCollider->Offset()).DirectionOr(Vec2::Up);
    // The slowdown is already in force here; a refused cue costs the bullet no more than its
    // effect.
    if (!TryClaimCue(*bullet)) return;
    BattleFeedback2D::Emit(BattleFeedbackKind2D::MapTriggered, position, EntryFeedbackColor,
                           Object().Position() - position, 0.38f);
}

void MapTimeLens2D::OnTriggerExit(const Contact& contact) {
    Bullet2D* bullet = BulletOf(contact.other);
    if (!bullet || !bullets.Exit(*bullet)) return;

    bullet->ExitMapTimeLens(InstanceId(), recoverBlendDuration);
    if (!TryClaimCue(*bullet)) return;
    BattleFeedback2D::Emit(BattleFeedbackKind2D::MapTriggered, bullet->Position(), ExitFeedbackColor,
                           bullet->Direction(), 0.5f);
}

bool MapTimeLens2D::TryClaimCue(const Bullet2D& bullet) {
    // Entries and exits share one limit of a cue per 0.08 s, so a burst of bullets does not flood
    // the effects. A bullet may leave because it was consumed or disabled, and that gets no exit
    // cue.
    if (!IsMapActive() || Time::Scale() <= 0 || !bullet.IsActiveAndEnabled() || bullet.IsConsumed() ||
        Time::UnscaledNow() < nextContactFeedbackAt)
        return false;
    nextContactFeedbackAt = Time::UnscaledNow() + ContactFeedbackInterval;
    return true;
}

void MapTimeLens2D::ReleaseBullets() {
    for (const auto& entry : bullets.Entries()) {
        // A blend time of 0 asks for no gradual recovery. The record may hold bullets that are
        // gone, hence the test.
        if (entry.bullet) entry.bullet->ExitMapTimeLens(InstanceId(), 0);
    }
    bullets.Clear();
}

void MapTimeLens2D::OnUpdate() {
    // Two bullets give about 0.67, three or more give 1. The divisor is a float, which keeps this
    // from being a whole-number division.
    const float target = Clamp01(TrackedBulletCount() / BulletsForFullGlow);
    const float smoothTime = target > displayedActivity ? GlowRiseTime : GlowFallTime;
    displayedActivity = SmoothDamp(displayedActivity, target, activityVelocity, smoothTime, Time::Delta());
    DrawField();
}

void MapTimeLens2D::DrawField() {
    PropertyBlock& field = fieldRenderer->properties;
    field.SetFloat("_FlowTime", IsMapActive() ? Time::Since(activatedAt) : 0);
    field.SetFloat("_Activity", Clamp01(displayedActivity));
    // Falls from 1 to 0 over 0.48 s: 0.12 s after an entry it is 0.75. Before any entry the time
    // since is infinite, which gives 0.
    field.SetFloat("_EntryPulse", 1 - Clamp01(Time::UnscaledSince(lastEntryAt) / EntryPulseDuration));
    field.SetVector("_EntryDirection", {lastEntryDirection.x, lastEntryDirection.y});
    field.SetFloat("_Opacity", IsMapActive() ? 1 : DormantOpacity);
}

} // namespace Wexmoral::TwoD
