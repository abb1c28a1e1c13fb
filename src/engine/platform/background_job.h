#pragma once

#include <chrono>
#include <future>

#include "engine/base/stopwatch.h"
#include "engine/platform/thread_name.h"
#include "engine/scene/clock.h"

namespace Wexmoral {

/// What the main thread has spent waiting for background jobs. Jobs are waited for on the main thread only.
class JobWaits {
public:
    /// Real seconds, in all since the launch: a frame's profile tells its own work from its waiting by them.
    static double Seconds() { return total; }

protected:
    static void Add(double waited) { total += waited; }

private:
    static inline double total = 0;
};

/// A result that another thread computes. Destroying a job that it started itself waits for that thread.
template <class T>
class BackgroundJob : JobWaits {
public:
    template <class Work>
    explicit BackgroundJob(Work work)
        : result(std::async(std::launch::async, [work = std::move(work)]() mutable {
              NameThisThread(ThreadNames::Loader);
              return work();
          })) {}
    /// The end of work that a thread of someone else's does, such as a `DiskWriter`.
    explicit BackgroundJob(std::future<T> end) : result(std::move(end)) {}

    /// Under a virtual clock it always is, and `Take` waits: a replay must not depend on how fast threads run.
    bool IsReady() const {
        return Clock::Get().isVirtual || result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    /// Waits at most that long, on a real clock; true once it is done. Under a virtual clock it always is.
    bool WaitFor(double longest) const {
        if (Clock::Get().isVirtual) return true;
        const Stopwatch waiting;
        const bool done = result.wait_for(std::chrono::duration<double>(longest)) == std::future_status::ready;
        Add(waiting.Seconds());
        return done;
    }
    /// Once only. Throws what the work threw.
    T Take() {
        const Stopwatch waiting;
        result.wait();
        Add(waiting.Seconds());
        return result.get();
    }

private:
    std::future<T> result;
};

} // namespace Wexmoral
