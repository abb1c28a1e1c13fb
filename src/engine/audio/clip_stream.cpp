/*
 * Decodes a streamed clip into a ring, a piece per `Fill`, ahead of the voice that reads it. The
 * voice reports its progress through `released`, the feeder answers through `decoded`, and
 * together they bound the room that may be written. The source, its position and `failed` are
 * plain members because only the feeder's side uses them. The source is opened when there is
 * something to decode, and a failure ends the decoding for good.
 */
#include "engine/audio/clip_stream.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/base/log.h"

namespace Wexmoral {

// A capacity of at least one frame keeps the modulo by `capacity` valid.
ClipStream::ClipStream(ClipFormat clipFormat, int offset, int ringFrames, Opener sourceOpener,
                       AudioMemory::Charge charge, std::string clipName)
    : name(std::move(clipName)),
      format(clipFormat),
      begin(offset),
      capacity(std::max(ringFrames, 1)),
      opener(std::move(sourceOpener)),
      ring(static_cast<std::size_t>(capacity) * format.channels),
      held(std::move(charge)),
      decoded(offset),
      released(offset) {
    Charge();
}

bool ClipStream::Fill(int mostFrames) {
    if (failed) return false;
    // What the voice has gone by is passed over.
    const std::int64_t releasedNow = released.load(std::memory_order_acquire);
    const std::int64_t next = std::max(decoded.load(std::memory_order_relaxed), releasedNow);
    const std::int64_t inLap = next % format.frames;
    // A position of 0 in the lap also occurs at the very start of a clip, where `next` equals
    // `begin` and nothing is over yet.
    const bool lapIsOver = inLap == 0 && next > begin && !looping.load(std::memory_order_relaxed);
    // With a ring of 12000, released at 30000 and decoded to 34000, 8000 frames are free; the
    // request and the end of the lap may cut that further.
    const auto frames = lapIsOver ? 0
                                  : static_cast<int>(std::min({releasedNow + capacity - next, std::int64_t{mostFrames},
                                                               format.frames - inLap}));
    if (frames <= 0) {
        // A decoder's state is most of what a stream holds, and the phrase that waits to start holds six.
        if (lapIsOver || releasedNow == begin) LetGoOfSource();
        return false;
    }
    if (!source) Open();
    if (!source) return false;
    try {
        MoveSourceTo(next);
        const auto slot = static_cast<int>(next % capacity);
        // The piece may wrap: 4096 frames from 34000 in a ring of 12000 start at slot 10000, so
        // 2000 go to its end and 2096 to its beginning.
        const int first = std::min(frames, capacity - slot);
        const std::span<std::int16_t> room(ring);
        for (const auto& [at, count] : {std::pair{slot, first}, std::pair{0, frames - first}}) {
            if (count == 0) continue;
            const std::span<std::int16_t> part = room.subspan(static_cast<std::size_t>(at) * format.channels,
                                                              static_cast<std::size_t>(count) * format.channels);
            // A stream that ends before its stated length is silent to the end of the lap.
            const int read = source->Read(part);
            std::fill(part.begin() + static_cast<std::ptrdiff_t>(read) * format.channels, part.end(), 0);
        }
        sourceAt = inLap + frames == format.frames ? -1 : next + frames;
        // Stored only after the samples are written, so that the mixer never reads a frame before
        // it is there.
        decoded.store(next + frames, std::memory_order_release);
    } catch (const std::exception& error) {
        Fail("cannot be decoded further, and plays on in silence.", error);
    }
    Charge();
    return !failed;
}

void ClipStream::Open() {
    try {
        // A null source is no failure: the next `Fill` tries again.
        source = opener();
        sourceAt = 0;
    } catch (const std::exception& error) {
        Fail("cannot be played, and stays silent.", error);
    }
    Charge();
    decoding.store(static_cast<bool>(source), std::memory_order_release);
    // Not while the clip's bytes are still being read.
    if (source || failed) opened.store(true, std::memory_order_release);
}

void ClipStream::LetGoOfSource() {
    if (!source) return;
    source.reset();
    sourceAt = -1;
    decoding.store(false, std::memory_order_release);
    Charge();
}

void ClipStream::Fail(std::string_view consequence, const std::exception& error) {
    const std::string sound = name.empty() ? "A streamed sound" : fmt::format("The streamed sound '{}'", name);
    Log::Warning("[Audio] {} {} {}", sound, consequence, error.what());
    failed = true;
    source.reset();
    decoding.store(false, std::memory_order_release);
    // What is decoded still plays; what the voice has gone by already counted as lacking.
    silentFrom.store(std::max(decoded.load(std::memory_order_relaxed), released.load(std::memory_order_acquire)),
                     std::memory_order_release);
}

void ClipStream::MoveSourceTo(std::int64_t frame) {
    if (sourceAt == frame) return;
    // Frame 50000 of a looping clip of 48000 frames is frame 2000 of its second lap.
    source->Seek(static_cast<int>(frame % format.frames));
    sourceAt = frame;
}

void ClipStream::Charge() {
    held.Set(sizeof(*this) + ring.capacity() * sizeof(std::int16_t) + (source ? source->HeldBytes() : 0));
}

} // namespace Wexmoral
