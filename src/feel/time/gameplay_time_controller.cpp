/*
 * Keeps a set of pause reasons and the scale to return to. SetPaused adds or removes one reason:
 * the first stops time and the last to go restores the saved scale. Slow motion reports its wanted
 * scale here, so a change during a pause takes effect on resuming. Operations that depend on the
 * saved scales call Initialize first.
 */
#include "feel/time/gameplay_time_controller.h"

#include "engine/math/scalar.h"
#include "engine/scene/time.h"
#include "feel/time/first_kill_focus.h"

namespace Wexmoral::TwoD::GameplayTimeController2D {
namespace {

// A scale at or below this counts as standing still, and a saved scale never goes below it, so
// resuming cannot leave time at 0.
constexpr float Epsilon = 0.0001f;

struct State {
    GameplayPauseReason2D pauseReasons = GameplayPauseReason2D::None;
    float resumeScale = 1;
    float lastObservedScale = 1;
    bool initialized = false;
} state;

float Playable(float scale) {
    return Clamp(scale, Epsilon, 1);
}

void AddReason(GameplayPauseReason2D reason) {
    const bool wasPaused = IsPaused();
    // Only the first reason saves the scale; by the second, time is already at 0. If something
    // else has stopped time, the last observed scale is used.
    if (!wasPaused) {
        ObservePlayableScale();
        state.resumeScale = state.lastObservedScale;
    }
    state.pauseReasons = state.pauseReasons | reason;
    Time::SetScale(0);
    if (wasPaused) return;

    // The reason must be set by now. Cancelling the focus reports the scale without it, and only
    // during a pause does that replace the resume scale; otherwise play would resume at the
    // focus's 0.18.
    FirstKillFocus2D::Cancel();
    CancelPendingAttacks();
}

void RemoveReason(GameplayPauseReason2D reason) {
    // Clearing a reason that is not set must not touch the time scale, or it would overwrite
    // running slow motion.
    if ((state.pauseReasons & reason) == GameplayPauseReason2D::None) return;
    state.pauseReasons = state.pauseReasons & ~reason;
    // With PauseMenu and Upgrade set the bits are 10; removing PauseMenu leaves 8, and time stays
    // at 0.
    Time::SetScale(IsPaused() ? 0 : state.resumeScale);
}

} // namespace

bool IsPaused() {
    return state.pauseReasons != GameplayPauseReason2D::None;
}
GameplayPauseReason2D PauseReasons() {
    return state.pauseReasons;
}
float ResumeScale() {
    return state.resumeScale;
}

void SetPaused(GameplayPauseReason2D reason, bool paused) {
    Initialize();
    if (reason == GameplayPauseReason2D::None) return;
    paused ? AddReason(reason) : RemoveReason(reason);
}

void ForceNormal() {
    state = {.initialized = true};
    Time::SetScale(1);
}

void CancelPendingAttacks() {
    PendingAttacksCancelled.Emit();
}

void ObservePlayableScale() {
    Initialize();
    if (!IsPaused() && Time::Scale() > Epsilon) state.lastObservedScale = Playable(Time::Scale());
}

void ObserveSlowMotionScale(float playableScale) {
    Initialize();
    if (!std::isfinite(playableScale)) return;
    state.lastObservedScale = Playable(playableScale);
    if (IsPaused()) state.resumeScale = state.lastObservedScale;
}

void Initialize() {
    if (state.initialized) return;
    // Falls back to 1 when time already stands still, since 0 is no scale to resume at.
    state.resumeScale = state.lastObservedScale = Time::Scale() > Epsilon ? Playable(Time::Scale()) : 1;
    state.initialized = true;
}

void ResetStaticState() {
    state = {};
}

} // namespace Wexmoral::TwoD::GameplayTimeController2D
