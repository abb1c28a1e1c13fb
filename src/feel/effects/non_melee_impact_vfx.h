#pragma once

#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// A fan of white sparks. It runs in unscaled time and destroys its object.
class NonMeleeImpactVfx2D final : public Component {
public:
    static constexpr float Lifetime = 0.3f;

    static NonMeleeImpactVfx2D& Spawn(Vec2 point, Vec2 sprayDirection);

    Vec2 SprayDirection() const { return direction; }

private:
    void OnUpdate() override;
    void EmitSparks();

    Vec2 direction;
    double startedAt = 0;
};

} // namespace Wexmoral::TwoD
