#include "engine/platform/frame_pacer.h"

#include <thread>

namespace Wexmoral {

double FramePacer::AwaitFrame(double framesPerSecond) {
    using Seconds = std::chrono::duration<double>;
    // Sleeping overshoots by about this much, so the rest is spent awake.
    constexpr std::chrono::microseconds SleepMargin{800};

    // Counting from when the last frame was due keeps the rate exact; a late frame is not made up for.
    const SteadyClock::time_point earliest = SteadyClock::now();
    due =
        due ? std::max(*due + std::chrono::duration_cast<SteadyClock::duration>(Seconds(1 / framesPerSecond)), earliest)
            : earliest;
    std::this_thread::sleep_until(*due - SleepMargin);
    while (SteadyClock::now() < *due) std::this_thread::yield();

    const auto now = SteadyClock::now();
    return Seconds(now - std::exchange(lastFrame, now)).count();
}

} // namespace Wexmoral
