/*
 * Runs queued jobs on one thread. A single mutex guards the queue and both flags, and one
 * condition variable wakes the worker as well as those who flush.
 */
#include "engine/platform/disk_writer.h"

#include "engine/platform/thread_name.h"

namespace Wexmoral {

DiskWriter::DiskWriter() : thread([this] { Run(); }) {}

DiskWriter::~DiskWriter() {
    {
        const std::scoped_lock lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    thread.join();
}

BackgroundJob<void> DiskWriter::Write(std::function<void()> job) {
    std::packaged_task<void()> task(std::move(job));
    std::future<void> end = task.get_future();
    {
        const std::scoped_lock lock(mutex);
        jobs.push_back(std::move(task));
    }
    changed.notify_all();
    return BackgroundJob<void>(std::move(end));
}

void DiskWriter::Flush() {
    std::unique_lock lock(mutex);
    // A running job has already left the queue, so an empty queue alone would not mean it is done.
    changed.wait(lock, [&] { return jobs.empty() && !writing; });
}

void DiskWriter::Run() {
    NameThisThread(ThreadNames::DiskWriter);
    std::unique_lock lock(mutex);
    while (true) {
        changed.wait(lock, [&] { return !jobs.empty() || stopping; });
        if (jobs.empty()) return;
        std::packaged_task<void()> job = std::move(jobs.front());
        jobs.pop_front();
        writing = true;
        lock.unlock();
        // Unlocked, so that others can queue meanwhile; what the job throws goes into its future,
        // not out of this thread.
        job();
        lock.lock();
        writing = false;
        changed.notify_all();
    }
}

} // namespace Wexmoral
