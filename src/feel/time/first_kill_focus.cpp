/*
 * Runs one slow-motion zone through entry, hold and recovery on the main camera's object. TryBegin
 * opens the zone and keeps its id; OnLateUpdate counts unscaled time, ends the zone after the hold
 * and removes it at the end. Every early exit goes through Finish, and a nonzero id is what marks
 * a focus as running.
 */
#include "feel/time/first_kill_focus.h"

#include "engine/math/finite.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "feel/time/gameplay_time_controller.h"
#include "feel/time/slow_motion.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float FocusScale = 0.18f;

Ref<FirstKillFocus2D> instance;

bool IsTimeRunning() {
    return !GameplayTimeController2D::IsPaused() && !SlowMotion2D::IsTimeStopped();
}

} // namespace

bool FirstKillFocus2D::IsActive() {
    return instance && instance->zone != 0;
}

bool FirstKillFocus2D::TryBegin(Vec2 worldPosition) {
    const Camera* camera = Camera::Main();
    if (IsActive() || !IsTimeRunning() || !IsFinite(worldPosition) || !camera) return false;

    FirstKillFocus2D& focus = camera->Object().GetOrAdd<FirstKillFocus2D>();
    // A disabled component gets no updates, so nothing would end the zone.
    if (!focus.IsActiveAndEnabled()) return false;

    focus.zone = SlowMotion2D::BeginZone(FocusScale, EnterDuration, RecoverDuration, SlowMotionSource);
    focus.elapsed = 0;
    instance = focus;
    // BeginZone returns 0 while slow motion is switched off, in which case no focus has started.
    return IsActive();
}

void FirstKillFocus2D::Cancel() {
    if (instance) instance->Finish();
}

void FirstKillFocus2D::ResetStaticState() {
    instance = nullptr;
}

void FirstKillFocus2D::OnCreate() {
    Application::Get().focusChanged.Connect(*this, [this](bool hasFocus) {
        if (!hasFocus) Finish();
    });
    Application::Get().pauseChanged.Connect(*this, [this](bool paused) {
        if (paused) Finish();
    });
}

void FirstKillFocus2D::OnUpdate() {
    if (!IsTimeRunning()) Finish();
}

void FirstKillFocus2D::OnLateUpdate() {
    if (zone == 0) return;
    // Unscaled, because the zone slows the scaled clock that it would otherwise be timed by.
    elapsed += Time::UnscaledDelta();
    const Camera* camera = Camera::Main();
    if (!camera || &camera->Object() != &Object() || !IsTimeRunning() || elapsed >= Duration) {
        // Reached from 0.14 + 0.45 = 0.59 seconds on, and repeated each frame. The id is kept
        // until 0.95, which leaves 0.36 for the recovery.
        Finish();
    } else if (elapsed >= EnterDuration + HoldDuration) {
        SlowMotion2D::EndZone(zone);
    }
}

void FirstKillFocus2D::Finish() {
    // The id is cleared before the call, so however many exits fire, the zone is cancelled once.
    if (zone != 0) SlowMotion2D::CancelZone(std::exchange(zone, 0));
}

} // namespace Wexmoral::TwoD
