#pragma once

#include <cstddef>

// The memory of the sound decoder. Its libraries are linked in from copies that call the `malloc`, `calloc`, `realloc`
// and `free` of vorbis_memory.cpp (cmake/vorbis.cmake), which hold each decoding to a budget: a few bytes of a damaged
// file can otherwise make them ask for gigabytes, and they never check what an allocation returns.
namespace Wexmoral::Vorbis {

struct Block;

/// The blocks of one decoding, and what it may still take. A decoding that is given up midway leaves its blocks
/// behind, and they go when the decoding ends.
struct Arena {
    std::size_t budget = 0;
    std::size_t spare = 0;
    Block* first = nullptr;
};

} // namespace Wexmoral::Vorbis

namespace Wexmoral {

/// The memory of one decoder, all of it given back at its end. A decoder may move from thread to thread between
/// calls, so each call into it runs inside a `Use`. An allocation past the budget throws ContentError out through
/// the decoder, which is then never called again: only its memory is given back.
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

    explicit DecoderMemory(std::size_t bytes) : own{.budget = bytes, .spare = bytes} {}
    ~DecoderMemory();
    DecoderMemory(const DecoderMemory&) = delete;
    DecoderMemory& operator=(const DecoderMemory&) = delete;

    /// What the decoder has taken, less the allocator's own bookkeeping.
    std::size_t Taken() const { return own.budget - own.spare; }

private:
    Vorbis::Arena own;
};

} // namespace Wexmoral
