#pragma once

#include <cstddef>

// The memory of the game's own build of the sound decoder. Inside the decoder's namespace, its `malloc`, `realloc` and
// `free` are these, which hold it to a budget: a few bytes of a damaged file can otherwise make it ask for gigabytes,
// or for a size that has wrapped round.
namespace Wexmoral::Vorbis {

struct Block;

/// The blocks of one decoding, and what it may still take. On some of its ways out of a damaged file the decoder
/// forgets blocks, which go when the decoding ends.
struct Arena {
    std::size_t spare = 0;
    Block* first = nullptr;
};

/// Nothing outside a decoding, or past its budget.
void* malloc(std::size_t size);
void* realloc(void* memory, std::size_t size);
void free(void* memory);

} // namespace Wexmoral::Vorbis

namespace Wexmoral {

/// The memory of one decoder, all of it given back at its end. A decoder may move from thread to thread between
/// calls, so each call into it runs inside a `Use`.
class DecoderMemory {
public:
    /// The decoder's calls on this thread take from this memory while it lives.
    class Use {
    public:
        explicit Use(DecoderMemory& memory);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        Vorbis::Arena* outer;
    };

    explicit DecoderMemory(std::size_t bytes) : budget(bytes), own{.spare = bytes} {}
    ~DecoderMemory();
    DecoderMemory(const DecoderMemory&) = delete;
    DecoderMemory& operator=(const DecoderMemory&) = delete;

    /// What the decoder has taken, less the allocator's own bookkeeping.
    std::size_t Taken() const { return budget - own.spare; }

private:
    std::size_t budget;
    Vorbis::Arena own;
};

} // namespace Wexmoral
