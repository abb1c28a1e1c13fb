/*
 * Slows the game clock from one schedule of pulses and zones held by a single component. The
 * static calls add or remove requests, and OnLateUpdate advances the schedule in unscaled time and
 * writes the result through Apply. While time is stopped, OnLateUpdate leaves the clock alone, and
 * CancelZone and ResetToNormal pass their scale to the pause controller for later. ReportFocus
 * turns the scale into a strength for the audio.
 */
#include "feel/time/slow_motion.h"

#include "core/settings/scopes.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/time/first_kill_focus.h"
#include "feel/time/gameplay_time_controller.h"

namespace Wexmoral::TwoD {
namespace {

// The minimum time scale has to stay above this. Otherwise the component would take its own slow
// motion for a stop and no longer advance the schedule.
constexpr float StoppedScale = 0.001f;
constexpr float SmallestScaleChange = 0.001f;
constexpr float DefaultPulseEnter = 0.012f;
constexpr float ShortestPulseEnter = 0.001f;
constexpr float ShortestPhase = 0.01f;

Ref<SlowMotion2D> instance;
bool debugForceEveryPlayerShot = false;

} // namespace

SlowMotion2D& SlowMotion2D::EnsureInstance() {
    return instance ? *instance : SceneObject::Create("SlowMotion2D").Add<SlowMotion2D>();
}

// Only schedules the pulse; the clock changes at the next late update. While a pulse runs, a new
// one is ignored unless it asks for a restart.
void SlowMotion2D::Pulse(float scale, float duration, float recoverDuration, std::string_view source,
                         float enterDuration, bool restartActivePulse) {
    SlowMotion2D& self = EnsureInstance();
    if (!self.enableSlowMotion) return;

    const double now = Time::UnscaledNow();
    if (self.schedule.HasPulseAt(now)) {
        if (!restartActivePulse) return;
        GameplayAudio2D::StopSlowMotionCues();
    }
    self.schedule.SetPulse({
        .scale = self.Floored(scale),
        .enterStartScale = self.currentScale,
        .enterStartTime = now,
        .enterDuration = enterDuration < 0 ? DefaultPulseEnter : std::max(enterDuration, ShortestPulseEnter),
        .holdDuration = std::max(duration, ShortestPhase),
        .recoverDuration = std::max(recoverDuration, ShortestPhase),
    });
    if (source == PlayerShotSource) {
        // The player's shot clears the other zones but spares the first-kill focus, which still
        // holds its zone's id.
        self.schedule.RemoveZonesExcept(FirstKillFocus2D::SlowMotionSource);
        GameplayAudio2D::PlaySlowMotionEnter();
    }
}

// Returns 0 when slow motion is switched off, which callers can treat as having no zone.
int SlowMotion2D::BeginZone(float scale, float enterDuration, float recoverDuration, std::string_view source) {
    SlowMotion2D& self = EnsureInstance();
    if (!self.enableSlowMotion) return 0;
    return self.schedule.BeginZone(source, self.Floored(scale), Time::UnscaledNow(),
                                   std::max(enterDuration, ShortestPhase), std::max(recoverDuration, ShortestPhase));
}

void SlowMotion2D::EndZone(int zoneId) {
    if (instance) instance->schedule.EndZone(zoneId, Time::UnscaledNow());
}

void SlowMotion2D::CancelZone(int zoneId) {
    // An id that is not in the schedule ends here, before the clock or the audio is touched.
    if (!instance || !instance->schedule.RemoveZone(zoneId)) return;
    const float scale = instance->schedule.AdvanceTo(Time::UnscaledNow());
    // Told in either case: during a pause this becomes the resume scale, and otherwise just the
    // last one observed.
    GameplayTimeController2D::ObserveSlowMotionScale(scale);
    instance->ReportFocus(scale);
    if (!IsTimeStopped()) {
        instance->Apply(scale);
    } else {
        // Play resumes at this scale, so it is ours to undo even if its requests run out during the pause.
        instance->currentScale = scale;
    }
}

void SlowMotion2D::ResetToNormal() {
    // Goes first, so that the focus gives up its id while its zone still exists, before the
    // schedule is emptied.
    FirstKillFocus2D::Cancel();
    SlowMotion2D& self = EnsureInstance();
    self.schedule.Clear();
    self.currentScale = 1;
    GameplayTimeController2D::ObserveSlowMotionScale(1);
    GameplayAudio2D::StopSlowMotionCues();
    // During a pause the clock must stay at 0; the report above already makes play resume at 1.
    if (!IsTimeStopped()) self.Apply(1);
    self.ReportFocus(1);
}

// Reads the real clock and not the schedule, so a pause or any other stop counts as well.
bool SlowMotion2D::IsTimeStopped() {
    return Time::Scale() <= StoppedScale;
}

bool SlowMotion2D::DebugForceEveryPlayerShot() {
    return Core::RuntimeDebugPolicy::Enabled() && debugForceEveryPlayerShot;
}

void SlowMotion2D::SetDebugForceEveryPlayerShot(bool value) {
    if (Core::RuntimeDebugPolicy::Enabled()) debugForceEveryPlayerShot = value;
}

void SlowMotion2D::ResetStaticState() {
    instance = nullptr;
    debugForceEveryPlayerShot = false;
}

void SlowMotion2D::ApplyCameraFocus(float focus) {
    Camera* camera = Camera::Main();
    if (!enableCameraFocus || !camera) return;
    // The base size is taken once per camera. Taking it again on each call would read an already
    // altered size and compound the zoom.
    if (camera != focusCamera) {
        focusCamera = camera;
        baseOrthographicSize = camera->orthographicSize;
    }
    const float target = baseOrthographicSize * Lerp(1, focusOrthographicSizeMultiplier, focus);
    // The exponential makes the approach independent of the frame rate: for a steady target, two
    // short frames cover as much as one of their total length.
    const float approach = 1 - std::exp(-focusLerpSpeed * Time::UnscaledDelta());
    camera->orthographicSize = Lerp(camera->orthographicSize, target, approach);
}

// A second copy removes its own object and never registers, so its OnDestroy leaves the clock to
// the first.
void SlowMotion2D::OnCreate() {
    if (instance) return Object().Destroy();
    instance = this;
}

void SlowMotion2D::OnLateUpdate() {
    if (instance != this) return;
    float scale = 1;
    if (IsTimeStopped()) {
        GameplayAudio2D::StopSlowMotionCues();
    } else if (!schedule.IsEmpty() || currentScale != 1) {
        scale = schedule.AdvanceTo(Time::UnscaledNow());
        Apply(scale);
    }
    ReportFocus(scale);
}

void SlowMotion2D::OnDestroy() {
    if (instance != this) return;
    GameplayAudio2D::StopSlowMotionCues();
    Apply(1);
    ReportFocus(1);
    instance = nullptr;
}

// NaN is caught by itself, because comparisons with it are false and a clamp could let it through.
float SlowMotion2D::Floored(float scale) const {
    return std::isnan(scale) ? 1 : Clamp(scale, minimumTimeScale, 1);
}

// A tiny step is skipped only if the real clock agrees too, so a scale written by other code is
// still replaced. The final step must land on exactly 1, because OnLateUpdate compares with 1:
// left at 0.9995, it would never come to rest.
void SlowMotion2D::Apply(float scale) {
    scale = Floored(scale);
    const auto isNear = [&](float other) { return std::abs(scale - other) < SmallestScaleChange; };
    // The last step back to full speed is taken however small it is.
    if (scale != 1 && isNear(currentScale) && isNear(Time::Scale())) return;
    currentScale = scale;
    Time::SetScale(scale);
}

void SlowMotion2D::ReportFocus(float scale) const {
    // With a minimum of 0.2, a scale of 0.6 gives 0.4 / 0.8 = 0.5. The floor prevents a division
    // by zero when the minimum is 1.
    const float range = std::max(1 - minimumTimeScale, 0.01f);
    GameplayAudio2D::SetSlowMotionFocus(IsTimeStopped() ? 0 : Clamp01((1 - scale) / range));
}

} // namespace Wexmoral::TwoD
