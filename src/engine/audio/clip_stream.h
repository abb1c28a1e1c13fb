#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/audio_memory.h"
#include "engine/audio/stream_source.h"

namespace Wexmoral {

/// How far a streamed clip is decoded ahead of the voice that plays it: a quarter of a second, which rides out a
/// stall of the decoding of `LongestDecodingStall` on top of a device's buffers and the feeder's rounds.
constexpr int StreamRingFrames = MixRate / 4;
constexpr double LongestDecodingStall = 0.15;

/// The ring for a device that mixes `bufferFrames` at a time in `bufferCount` buffers. A platform may grant far
/// larger buffers than the game asks for, and the ring must still hold the stall on top of what the device takes
/// at once; the quarter of a second is the least.
constexpr int StreamRingFramesFor(int bufferFrames, int bufferCount) {
    constexpr int StallFrames = static_cast<int>(LongestDecodingStall * MixRate);
    return std::max(StreamRingFrames, StallFrames + 2 * bufferFrames * bufferCount);
}

/// One playing of a streamed clip: a ring of its coming frames, which a feeder decodes ahead of the voice.
///
/// Frames are counted from the clip's start and on through each lap of a loop. The voice reads them in order and
/// says which it no longer needs; the feeder writes only into the room that this frees, and passes over what the
/// voice has already gone by without it. So a voice whose decoding falls behind plays silence for what is missing,
/// and then goes on from its own place, in step with the voices that were fed in time.
class ClipStream {
public:
    /// Null while the clip's bytes are not there yet.
    using Opener = std::function<std::unique_ptr<StreamSource>()>;

    /// Frames before `offset` are never played. The clip's name is for the log.
    ClipStream(ClipFormat clipFormat, int offset, int ringFrames, Opener sourceOpener, AudioMemory::Charge charge,
               std::string clipName = {});

    // The feeder's side: one thread at a time, never the mixer's.

    /// Decodes up to that many frames into the ring's free room. False when there was nothing to do: the ring is
    /// full, the voice is past the end of a lap that it does not loop, the clip's bytes are not there yet, or its
    /// decoding has failed. While there is nothing to do for a voice that waits to start or has played its lap, the
    /// decoder is let go of, and opened again where the voice needs more.
    bool Fill(int mostFrames);

    // The mixer's side.

    /// The end of the frames that have been decoded.
    std::int64_t DecodedEnd() const { return decoded.load(std::memory_order_acquire); }
    /// Where a stream that has failed falls silent for good: a voice that lacks frames from there on is not behind.
    std::int64_t SilentFrom() const { return silentFrom.load(std::memory_order_acquire); }
    /// The interleaved samples of a frame below `decodedEnd`, or null when it was not decoded in time.
    const std::int16_t* FrameAt(std::int64_t frame, std::int64_t decodedEnd) const {
        if (frame < begin || frame >= decodedEnd) return nullptr;
        return ring.data() + static_cast<std::size_t>(frame % capacity) * format.channels;
    }
    /// The frames before this one may make room.
    void Release(std::int64_t frame) {
        if (frame > released.load(std::memory_order_relaxed)) released.store(frame, std::memory_order_release);
    }
    /// Counts a block in which the voice lacked a frame.
    void NoteUnderrun() { underruns.fetch_add(1, std::memory_order_relaxed); }

    // The main thread's side.

    /// The underruns since the last call.
    int TakeUnderruns() { return underruns.exchange(0, std::memory_order_relaxed); }
    /// Its decoder has been opened, or has failed to.
    bool Opened() const { return opened.load(std::memory_order_acquire); }
    /// Its voice has played some of it.
    bool Begun() const { return released.load(std::memory_order_relaxed) > begin; }
    /// It holds what it holds while its voice plays: its decoder, unless the voice has yet to start or the stream has
    /// failed.
    bool Settled() const {
        return Opened() && (!Begun() || decoding.load(std::memory_order_acquire) ||
                            silentFrom.load(std::memory_order_acquire) != std::numeric_limits<std::int64_t>::max());
    }
    /// Whether the voice goes on round the clip's end, which tells whether the next lap is to be decoded.
    void SetLooping(bool loops) { looping.store(loops, std::memory_order_relaxed); }

private:
    void Open();
    /// Gives its memory back while it has nothing to decode.
    void LetGoOfSource();
    /// Logs the failure once, and gives up the source.
    void Fail(std::string_view consequence, const std::exception& error);
    /// Makes the source read `frame` next.
    void MoveSourceTo(std::int64_t frame);
    void Charge();

    const std::string name;
    const ClipFormat format;
    const std::int64_t begin;
    const int capacity;
    Opener opener;
    std::unique_ptr<StreamSource> source;
    /// The frame that the source reads next; −1 when it must be sought.
    std::int64_t sourceAt = -1;
    bool failed = false;
    std::vector<std::int16_t> ring;
    AudioMemory::Charge held;

    /// Every frame before it has been decoded, or passed over.
    std::atomic<std::int64_t> decoded;
    std::atomic<std::int64_t> released;
    std::atomic<int> underruns = 0;
    std::atomic<bool> opened = false;
    std::atomic<bool> looping = false;
    std::atomic<bool> decoding = false; ///< it holds its decoder
    std::atomic<std::int64_t> silentFrom = std::numeric_limits<std::int64_t>::max();
};

} // namespace Wexmoral
