#pragma once

#include <chrono>
#include <future>

#include "engine/scene/clock.h"

namespace Wexmoral {

/// A result that another thread computes. Destroying the job waits for that thread.
template <class T>
class BackgroundJob {
public:
    template <class Work>
    explicit BackgroundJob(Work work) : result(std::async(std::launch::async, std::move(work))) {}

    /// Under a virtual clock it always is, and `Take` waits: a replay must not depend on how fast threads run.
    bool IsReady() const {
        return Clock::Get().isVirtual || result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    /// Waits at most that long, on a real clock; true once it is done. Under a virtual clock it always is.
    bool WaitFor(double seconds) const {
        return Clock::Get().isVirtual ||
               result.wait_for(std::chrono::duration<double>(seconds)) == std::future_status::ready;
    }
    /// Once only. Throws what the work threw.
    T Take() { return result.get(); }

private:
    std::future<T> result;
};

} // namespace Wexmoral
