#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// The ring and four slashes where a shot strikes the crown. It runs in unscaled time and destroys its object.
class CrownPingVfx2D final : public Component {
public:
    float lifetime = 0.32f;
    float ringRadius = 0.22f;
    float sparkLength = 0.34f;
    float lineWidth = 0.035f;

    void Initialize(Color color, Vec2 hitDirection);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void Show(float progress);

    Color baseColor = Color::White;
    double startTime = 0;
};

} // namespace Wexmoral::TwoD
