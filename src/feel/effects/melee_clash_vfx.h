#pragma once

#include <array>

#include "engine/scene/component.h"

namespace Wexmoral {
class LineRenderer;
}

namespace Wexmoral::TwoD {

/// The white burst of a strong impact: rings, rays and sparks. It runs in unscaled time and destroys its object.
class MeleeClashVfx2D final : public Component {
public:
    static constexpr float Lifetime = 0.42f;

    static MeleeClashVfx2D& Spawn(Vec2 point, Vec2 clashAxis);

private:
    static constexpr int RayCount = 8;

    void OnUpdate() override;

    void BuildLines();
    void EmitSparks();
    void ShowRings(float progress);
    void ShowRays(float progress);

    Ref<LineRenderer> core, outerRing, innerRing;
    std::array<Ref<LineRenderer>, RayCount> rays;
    float axisAngle = 0;
    double startedAt = 0;
};

} // namespace Wexmoral::TwoD
