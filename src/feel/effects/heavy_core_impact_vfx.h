#pragma once

#include <array>

#include "engine/scene/component.h"

namespace Wexmoral {
class LineRenderer;
}

namespace Wexmoral::TwoD {

/// The wide white burst of a heavy-core hit. It runs in unscaled time and destroys its object.
class HeavyCoreImpactVfx2D final : public Component {
public:
    static constexpr float Lifetime = 0.62f;

    /// Null when it could not be built, which never affects the hit itself.
    static HeavyCoreImpactVfx2D* Spawn(Vec2 point, Vec2 incomingDirection);

    /// Start-up hook.
    static void ResetStaticState();

private:
    static constexpr int RingCount = 3;
    static constexpr int RayCount = 12;

    void OnUpdate() override;

    void Initialize();
    void EmitSparks();
    void ShowRings(float age);
    void ShowStreaks(float age);

    Ref<LineRenderer> flash;
    std::array<Ref<LineRenderer>, RingCount> rings;
    std::array<Ref<LineRenderer>, RayCount> streaks;
    double startedAt = 0;
};

} // namespace Wexmoral::TwoD
