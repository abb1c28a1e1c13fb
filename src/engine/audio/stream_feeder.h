#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/clip_stream.h"

namespace Wexmoral {

/// Decodes the streamed clips ahead of the mixer: on a thread of its own while a device pulls the sound, otherwise
/// when the main thread asks, just before it mixes, so that a recording comes out the same on every run.
class StreamFeeder {
public:
    /// The frames of one stream that a round decodes before it moves on to the next.
    static constexpr int RoundFrames = 1024;

    StreamFeeder() = default;
    StreamFeeder(const StreamFeeder&) = delete;
    StreamFeeder& operator=(const StreamFeeder&) = delete;

    /// Main thread. The feeder drops it once nobody else holds it.
    void Add(const std::shared_ptr<ClipStream>& stream);

    /// From now on a thread of its own fills the rings, and `FillAll` does nothing.
    void RunOnThread();
    bool RunsOnThread() const { return thread.joinable(); }
    /// Fills every ring, on the calling thread.
    void FillAll();

private:
    /// One round over the streams; false when none had anything to do.
    bool FillRound();
    void Run(const std::stop_token& stop);

    std::mutex mutex;
    std::condition_variable_any added;
    std::vector<std::weak_ptr<ClipStream>> streams; ///< under the mutex
    bool anyAdded = false;                          ///< under the mutex
    std::vector<std::shared_ptr<ClipStream>> round; ///< the feeding thread's own
    std::jthread thread;                            ///< last, so that it ends first
};

} // namespace Wexmoral
