#pragma once

#include <cmath>

namespace Wexmoral {

/// One step of a critically damped spring that takes about `smoothTime` to arrive. The caller keeps `velocity`.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float seconds) {
    const float omega = 2 / smoothTime;
    const float offset = current - target;
    const float drift = (velocity + omega * offset) * seconds;
    const float decay = std::exp(-omega * seconds);
    velocity = (velocity - omega * drift) * decay;
    return target + (offset + drift) * decay;
}

} // namespace Wexmoral
