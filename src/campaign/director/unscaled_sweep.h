#pragma once

#include <functional>

#include "engine/math/scalar.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {

/// Calls `apply` once a frame with a progress from 0 to exactly 1, and ends in the frame after that. Unlike a tween,
/// it stops with the routine that awaits it.
inline Routine SweepUnscaled(float duration, std::function<void(float)> apply) {
    const double start = Time::UnscaledNow();
    for (float progress = 0; progress < 1;) {
        progress = Clamp01(Time::UnscaledSince(start) / duration);
        apply(progress);
        co_await NextFrame();
    }
}

} // namespace Wexmoral::TwoD
