#pragma once

#include <set>

namespace Wexmoral::TwoD {

/// What the beams of one release share.
struct LaserVolley {
    /// Each beam reports once: when it fires, or when it ends without firing.
    void Resolve(bool fired) {
        ++resolvedCount;
        failed = failed || !fired;
    }

    int resolvedCount = 0;
    bool failed = false;
    /// Its burst has ended, so beams that are still charging give up.
    bool abandoned = false;
    /// The instance ids of the healths whose shield took this shot. It spares their shield modules.
    std::set<int> absorbedByShield;
};

} // namespace Wexmoral::TwoD
