#pragma once

#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// Turns its object at a steady rate, whether or not its map is live.
class RotatingPlatform2D final : public Component {
public:
    float degreesPerSecond = 35;

private:
    void OnPhysicsStep() override;
};

} // namespace Wexmoral::TwoD
