#pragma once

#include <chrono>

namespace Wexmoral {

/// Seconds on a clock that never jumps, from an origin of its own: only differences mean anything.
inline double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// Wall time since it was started, for measuring how long work takes.
class Stopwatch {
public:
    double Seconds() const { return std::chrono::duration<double>(Clock::now() - start).count(); }

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point start = Clock::now();
};

} // namespace Wexmoral
