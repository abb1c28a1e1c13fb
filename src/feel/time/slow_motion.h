#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "feel/time/slow_motion_schedule.h"

namespace Wexmoral {
class Camera;
}

namespace Wexmoral::TwoD {

/// The scene's slow motion. While time runs it sets the time scale once a frame, after the updates; during a pause
/// its requests keep to their schedules. Durations are unscaled seconds.
class SlowMotion2D final : public Component {
public:
    /// A pulse of this source has a sound, and removes the open zones other than the first-kill focus.
    static constexpr std::string_view PlayerShotSource = "PlayerShot";

    bool enableSlowMotion = true;
    float minimumTimeScale = 0.08f;

    bool enableCameraFocus = false;
    float focusOrthographicSizeMultiplier = 0.9f;
    float focusLerpSpeed = 8;

    static SlowMotion2D& EnsureInstance();

    /// Dropped while another pulse runs, unless it restarts that one. A negative enter duration is the default one.
    static void Pulse(float scale, float duration, float recoverDuration = 0.06f, std::string_view source = {},
                      float enterDuration = -1, bool restartActivePulse = false);

    /// The zone's id, or 0 when slow motion is switched off.
    static int BeginZone(float scale, float enterDuration = 0.08f, float recoverDuration = 0.16f,
                         std::string_view source = {});
    /// Eases the zone out. This and `CancelZone` ignore unknown ids.
    static void EndZone(int zoneId);
    /// Removes the zone at once.
    static void CancelZone(int zoneId);

    /// Drops every request. A pause stays a pause, and resumes at scale 1.
    static void ResetToNormal();

    /// By a pause or by anything else.
    static bool IsTimeStopped();

    /// Always false without the debug switch.
    static bool DebugForceEveryPlayerShot();
    static void SetDebugForceEveryPlayerShot(bool value);

    /// Start-up hook.
    static void ResetStaticState();

    /// With `enableCameraFocus`, takes the main camera one frame's step towards its zoom for a focus of 0..1.
    void ApplyCameraFocus(float focus);

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    float Floored(float scale) const;
    void Apply(float scale);
    void ReportFocus(float scale) const;

    SlowMotionSchedule schedule;
    float currentScale = 1;
    Ref<Camera> focusCamera;
    float baseOrthographicSize = 0;
};

} // namespace Wexmoral::TwoD
