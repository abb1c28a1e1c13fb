#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_memory.h"

namespace Wexmoral {

/// The samples of one clip, shared by the clip, the loader and the voices that play it. A streamed clip has only its
/// compressed bytes here, which its streams decode: one reading of its file, shared by the voices that play it then.
class ClipSamples {
public:
    ClipSamples(std::string clipName, ClipFormat clipFormat, AudioClip::Decoder clipDecoder, AudioMemory::Charge charge)
        : name(std::move(clipName)), format(clipFormat), decoder(std::move(clipDecoder)), held(std::move(charge)) {}
    ClipSamples(std::string clipName, ClipFormat clipFormat, AudioClip::Reader clipReader, AudioMemory::Charge charge)
        : name(std::move(clipName)), format(clipFormat), reader(std::move(clipReader)), held(std::move(charge)) {}

    /// What this work found, without what it holds: a streamed clip's state once its bytes are given back.
    std::shared_ptr<ClipSamples> Outcome() const;
    /// A failure goes unlogged here: the stream that meets it tells it.
    void LeaveFailureToStreams() { logsFailure = false; }

    ClipState State() const { return state; }
    /// Null until they are decoded, and for a streamed clip.
    const std::int16_t* Data() const { return state == ClipState::Loaded && !data.empty() ? data.data() : nullptr; }
    /// A streamed clip's, once they are read.
    std::shared_ptr<const std::string> Bytes() const { return state == ClipState::Loaded ? bytes : nullptr; }
    /// Why the work failed, as its error said it; empty until it has.
    std::string_view Failure() const { return state == ClipState::Failed ? std::string_view(failure) : ""; }

    /// Does the work on the calling thread, unless it is done. Any length but the format's is a failure.
    void Decode();

private:
    std::string name;
    ClipFormat format;
    AudioClip::Decoder decoder;
    AudioClip::Reader reader;
    std::vector<std::int16_t> data;
    std::shared_ptr<const std::string> bytes;
    std::string failure; ///< written before the state says so
    AudioMemory::Charge held;
    bool logsFailure = true;
    std::atomic<ClipState> state = ClipState::Loading;
};

/// Decodes clips in order on a few threads of its own.
class ClipLoader {
public:
    /// The work is dropped if nobody wants the samples by the time their turn comes.
    void Queue(std::weak_ptr<ClipSamples> samples);

private:
    std::shared_ptr<ClipSamples> WaitForNext(const std::stop_token& stop);

    std::mutex mutex;
    std::condition_variable_any queued;
    std::deque<std::weak_ptr<ClipSamples>> queue;
    std::vector<std::jthread> workers; ///< last, so that they end first
};

} // namespace Wexmoral
