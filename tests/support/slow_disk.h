#pragma once

#include <atomic>
#include <functional>
#include <string_view>
#include <thread>

#include "support/gate.h"

namespace Wexmoral {

#ifdef __linux__

/// This program's disk, as the calls that it slows meet it: the syncs of files and folders, and the opens of the
/// files that a test picks. It counts those of the thread that runs the frames, and holds the others while it is
/// held, as a slow disk would. It stands between the program and the system, so it sees every such call.
class SlowDisk {
public:
    struct Slowed {
        bool syncs = false;
        /// Takes a path as it is opened.
        std::function<bool(std::string_view path)> opens;
    };

    SlowDisk(std::thread::id frameThread, Slowed slowedCalls);
    ~SlowDisk();
    SlowDisk(const SlowDisk&) = delete;
    SlowDisk& operator=(const SlowDisk&) = delete;

    int SyncsOnTheFrame() const { return frameSyncs; }
    int OpensOnTheFrame() const { return frameOpens; }
    /// By the other threads, held or not.
    int OpensElsewhere() const { return otherOpens; }

    /// A slowed call waits for `Let`: after it, the program goes on where the disk holds it up.
    bool Holding() const { return gate.Holding(); }
    void Hold() { gate.Hold(); }
    void Let() { gate.Let(); }

    static void BeforeSync();
    static void BeforeOpen(const char* path);

private:
    /// Counts the frame's call; holds another's.
    void Meet(std::atomic<int>& onTheFrame);

    static inline std::atomic<SlowDisk*> current = nullptr;
    const std::thread::id frame;
    const Slowed slowed;
    std::atomic<int> frameSyncs = 0;
    std::atomic<int> frameOpens = 0;
    std::atomic<int> otherOpens = 0;
    Gate gate;
};

#endif

} // namespace Wexmoral
