#pragma once

#include <condition_variable>
#include <mutex>

namespace Wexmoral {

/// Where a stand-in's other threads wait while a test holds it, as they would behind a loaded machine or a slow disk:
/// the test decides when they go on, with no sleep.
class Gate {
public:
    void Hold() {
        const std::scoped_lock lock(mutex);
        held = true;
    }
    void Let() {
        {
            const std::scoped_lock lock(mutex);
            held = false;
        }
        changed.notify_all();
    }
    /// Whether a thread waits at the gate now.
    bool Holding() const {
        const std::scoped_lock lock(mutex);
        return waiting > 0;
    }
    /// Returns once the gate is not held.
    void Pass() {
        std::unique_lock lock(mutex);
        ++waiting;
        changed.wait(lock, [this] { return !held; });
        --waiting;
    }

private:
    mutable std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    int waiting = 0;
};

} // namespace Wexmoral
