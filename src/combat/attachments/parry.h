#pragma once

#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// On a fighter. A press opens a short window in which the first projectile that flies at the fighter is thrown back
/// as its own. Times are game seconds.
class Parry2D final : public Component {
public:
    float cooldown = 5;
    float activeWindow = 0.16f;
    float parryRadius = 0.78f;
    float reflectedSpeedMultiplier = 1.12f;

private:
    static constexpr double Never = -999;

    void OnUpdate() override;

    bool TakeSecondTouch();
    void TryStartParry();
    void TryReflect();

    double activeUntil = Never;
    double cooldownUntil = Never;
    bool touchHeld = false;
};

} // namespace Wexmoral::TwoD
