/*
 * Spaces frames by a schedule of due times, kept apart from the measured frame starts so that
 * small overshoots in waiting do not add up.
 */
#include "engine/platform/frame_pacer.h"

#include <thread>

namespace Wexmoral {

double FramePacer::AwaitFrame(double framesPerSecond) {
    // Sleeping overshoots by about this much, so the rest is spent awake.
    constexpr std::chrono::microseconds SleepMargin{800};

    const SteadyClock::time_point wake = NextDue(SteadyClock::now(), framesPerSecond);
    std::this_thread::sleep_until(wake - SleepMargin);
    while (SteadyClock::now() < wake) std::this_thread::yield();

    const auto now = SteadyClock::now();
    return std::chrono::duration<double>(now - std::exchange(lastFrame, now)).count();
}

FramePacer::SteadyClock::time_point FramePacer::NextDue(SteadyClock::time_point now, double framesPerSecond) {
    const auto period =
        std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1 / framesPerSecond));
    // At 50 frames per second, after a due time of 100 ms, asking at 105 gives 120, and asking at
    // 130 gives 130.
    due = due ? std::max(*due + period, now) : now;
    return *due;
}

} // namespace Wexmoral
