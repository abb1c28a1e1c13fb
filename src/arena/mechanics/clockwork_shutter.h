#pragma once

#include "arena/mechanics/map_playtest_mechanism.h"
#include "arena/mechanics/tinted_sprite.h"

namespace Wexmoral {
class RigidBody;
}

namespace Wexmoral::TwoD {

/// A solid shutter that eases back and forth between two points.
class ClockworkShutter2D final : public MapPlaytestMechanism2D {
public:
    Ref<RigidBody> shutterBody;
    // Both in the parent's space.
    Vec2 localPointA;
    Vec2 localPointB;
    float cycleDuration = 5.6f; ///< there and back
    float phaseOffset = 0;      ///< as a fraction of the cycle
    TintedSprites statusRenderers;
    Color motionColor{1.45f, 0.72f, 0.12f, 1};

private:
    void OnMapActiveChanged(bool active) override;
    void OnPhysicsStep() override;

    Vec2 LocalPointAt(float phase) const;

    double activatedAt = 0;
};

} // namespace Wexmoral::TwoD
