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

/// The memory of one decoding on this thread, and all of it given back at its end.
class DecoderMemory {
public:
    explicit DecoderMemory(std::size_t bytes);
    ~DecoderMemory();
    DecoderMemory(const DecoderMemory&) = delete;
    DecoderMemory& operator=(const DecoderMemory&) = delete;

private:
    Vorbis::Arena own;
};

} // namespace Wexmoral
