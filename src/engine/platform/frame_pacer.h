#pragma once

#include <chrono>
#include <optional>

namespace Wexmoral {

/// Measures frames, and holds them to a rate.
class FramePacer {
public:
    /// Sleeps until the next frame is due, then returns the seconds since the last one began.
    double AwaitFrame(double framesPerSecond);

private:
    using SteadyClock = std::chrono::steady_clock;

    SteadyClock::time_point lastFrame = SteadyClock::now();
    /// None before the first frame, which is due at once: a launch shows its first picture without waiting.
    std::optional<SteadyClock::time_point> due;
};

} // namespace Wexmoral
