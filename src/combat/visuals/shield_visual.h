#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace Wexmoral {
class Material;
}

namespace Wexmoral::TwoD {

/// The shield, which is no sprite but a shading of the gun itself, written into the material of the `PlayerVisual2D`
/// beside it. `Health2D` reports to it. Its three effects play on unscaled time, and each ends the other two.
class ShieldVisual2D final : public Component {
public:
    /// For all fighters. The pulse is 0..3, the others 0.2..3.
    static void SetGlobalVisualTuning(float alphaMultiplier, float flowMultiplier, float pulseMultiplier,
                                      float breakAlphaMultiplier);
    /// Start-up hook.
    static void ResetGlobalTuning();

    float shieldBreakDuration = 0.42f;
    float shieldImpactDuration = 0.38f;
    float shieldAcquireDuration = 0.46f;

    /// Reported every frame, so the look follows a change of the fighter's colour or of the global tuning.
    void SetState(bool isReady, bool isAdvanced, float rechargeProgress, bool dead);

    /// The last charge is gone.
    void PlayBreak(bool wasAdvanced, Vec2 hitPoint);
    /// A charge is gone, and another remains.
    void PlayImpact(bool wasAdvanced, Vec2 hitPoint);
    void PlayAcquire();
    /// Ends the running effect, and shows the resting look in the colours that go with the fighter's.
    void ClearEffects();

private:
    enum class Effect { None, Break, Impact, Acquire };

    struct Look {
        Color fill;
        Color rim;
    };

    void OnLateUpdate() override { FollowGun(); }
    void OnDisable() override { ClearEffects(); }

    Material& Surface() const;
    Look LookFor(bool advancedLook) const;
    void Show(const Look& look);
    void ShowState();
    void FollowGun();

    void Start(Effect kind, Routine animation);
    void EndEffect();
    Routine Shatter(Look look);
    Routine Ripple(Look look);
    Routine Sweep();

    bool ready = false;
    bool advanced = false;
    float progress = 0;
    Vec2 localHitPoint; ///< local, so that a ripple moves with the gun
    Effect effect = Effect::None;
    RoutineHandle routine;
};

} // namespace Wexmoral::TwoD
