#pragma once

#include "engine/math/random.h"

namespace Wexmoral::TwoD {
class GunPlayer2D;
}

namespace Wexmoral::Drive {

/// Fights as a decent player does. It watches the arena, and all that it decides is whether the fire control is down:
/// it presses as the barrel swings towards an opponent, lets go on target, and taps to get out of harm's way.
class Gunner {
public:
    explicit Gunner(RandomStream& source) : random(source) {}

    /// Call it once a frame.
    bool HoldsFire(const TwoD::GunPlayer2D& gun);

private:
    bool ShouldPress(const TwoD::GunPlayer2D& gun) const;
    bool ShouldRelease(const TwoD::GunPlayer2D& gun) const;

    RandomStream& random;
    bool holding = false;
    /// When it stops waiting for a good shot and fires one to get moving. It varies, so that no two tries are alike.
    double patienceEndsAt = 0;
};

} // namespace Wexmoral::Drive
