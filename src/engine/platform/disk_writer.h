#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "engine/platform/background_job.h"

namespace Wexmoral {

/// Writes to the disk on a thread of its own, one job at a time and in the order they were given, so that no frame
/// waits for a disk that is slow to sync: with each sync a third of a second late, replacing two files takes over a
/// second. Each owner of files that must not be lost keeps one.
class DiskWriter {
public:
    DiskWriter();
    /// Runs what was given, then ends its thread.
    ~DiskWriter();
    DiskWriter(const DiskWriter&) = delete;
    DiskWriter& operator=(const DiskWriter&) = delete;

    /// The job's end, with what it threw. Like any background job's, it counts as done at once under a virtual
    /// clock, whose frame then waits for it: a replay must find the files as the frame before left them.
    BackgroundJob<void> Write(std::function<void()> job);
    /// Waits until every job given so far has run.
    void Flush();

private:
    void Run();

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::packaged_task<void()>> jobs;
    bool writing = false;
    bool stopping = false;
    std::thread thread;
};

} // namespace Wexmoral
