#pragma once

#include <utility>

namespace Wexmoral::Drive {

/// The process's most resident memory, as the kernel counts it, less the moments in which the driver's own
/// measuring held some: the game never makes the plain pass's picture.
class ResidentPeak {
public:
    /// The kernel's "VmRSS:", "VmHWM:" and such, in bytes; 0 where the system does not tell.
    static double StatusBytes(const char* field);

    /// Runs a measurement that gives back what it took before it returns, and forgets the peak that it made.
    template <class Measure>
    auto Excluding(Measure&& measure) {
        Keep();
        auto result = std::forward<Measure>(measure)();
        Forget();
        return result;
    }
    /// The most resident memory outside such measurements, in bytes; 0 where the system does not tell.
    double Bytes() const;

private:
    void Keep();
    /// Where the kernel cannot start its peak again, the figure keeps the measurement's share.
    static void Forget();

    double keptBytes = 0;
};

} // namespace Wexmoral::Drive
