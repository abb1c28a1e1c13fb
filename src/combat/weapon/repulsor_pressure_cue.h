#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// A brief translucent cone of bright and dark pressure rings, the shape of a spray.
class RepulsorPressureCue2D final : public Component {
public:
    static void Prewarm(float halfAngle);
    /// Null without a range or a direction.
    static RepulsorPressureCue2D* Emit(Vec2 origin, Vec2 direction, float range, float halfAngle);

    /// A strong flash, then a faint residue.
    static float EvaluateEnvelope(float age);
    /// Of a cone of length 1 along +x.
    static Color SamplePressureColor(Vec2 point, float halfAngle);

private:
    void OnUpdate() override;

    float elapsed = 0;
};

} // namespace Wexmoral::TwoD
