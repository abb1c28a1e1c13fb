#pragma once

#include <chrono>
#include <optional>

namespace Wexmoral {

/// Measures frames, and holds them to a rate.
class FramePacer {
public:
    using SteadyClock = std::chrono::steady_clock;

    /// Sleeps until the next frame is due, then returns the seconds since the last one began.
    double AwaitFrame(double framesPerSecond);

    /// When the frame asked for at `now` is due: at once for the first, so that a launch shows its first picture
    /// without waiting; then a period after the last one was due, which keeps the rate exact, but never before `now`,
    /// so that a late frame is not made up for.
    SteadyClock::time_point NextDue(SteadyClock::time_point now, double framesPerSecond);

private:
    SteadyClock::time_point lastFrame = SteadyClock::now();
    std::optional<SteadyClock::time_point> due;
};

} // namespace Wexmoral
