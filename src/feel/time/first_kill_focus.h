#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// The held breath at the first defeat since launch: a short slow zone, kept on the main camera's object. A pause,
/// another camera or the loss of the window's focus ends it early.
class FirstKillFocus2D final : public Component {
public:
    static constexpr std::string_view SlowMotionSource = "FirstKillFocus";
    // Unscaled seconds.
    static constexpr float EnterDuration = 0.14f;
    static constexpr float HoldDuration = 0.45f;
    static constexpr float RecoverDuration = 0.36f;
    static constexpr float Duration = 0.95f;

    FirstKillFocus2D() : Component(ExecutionOrder) {}

    static bool IsActive();
    /// Refuses while a focus runs or time stands still, without a main camera, and for a position that is not finite.
    static bool TryBegin(Vec2 worldPosition);
    static void Cancel();

    /// Start-up hook.
    static void ResetStaticState();

private:
    static constexpr int ExecutionOrder = 1100;

    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisable() override { Finish(); }

    void Finish();

    int zone = 0; ///< 0 while idle
    float elapsed = 0;
};

} // namespace Wexmoral::TwoD
