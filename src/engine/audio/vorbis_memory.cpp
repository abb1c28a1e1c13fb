#include "engine/audio/vorbis_memory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include <fmt/core.h>

#include "engine/content/content.h"

namespace Wexmoral::Vorbis {
namespace {

thread_local Arena* arena = nullptr;

} // namespace

/// What the decoder has taken: each block starts with this, padded to keep the rest aligned.
struct Block {
    Block* previous;
    Block* next;
    std::size_t size;
};

namespace {

constexpr std::size_t Header =
    (sizeof(Block) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

Block* BlockOf(void* memory) {
    return reinterpret_cast<Block*>(static_cast<unsigned char*>(memory) - Header);
}

Arena& Current() {
    // The decoder is only ever called inside a `Use`: anything else is the engine's own fault.
    if (!arena) std::abort();
    return *arena;
}

} // namespace

} // namespace Wexmoral::Vorbis

// What the decoder's libraries call for memory. They are C, and go on with whatever these return, so a refusal is
// thrown out through them rather than returned.
extern "C" {

void* wexmoral_vorbis_malloc(std::size_t size) {
    using namespace Wexmoral::Vorbis;
    Arena& from = Current();
    if (size > from.spare) {
        throw Wexmoral::ContentError(fmt::format("The file asks for more than {} bytes to be decoded.", from.budget));
    }
    // Cleared, as calloc's are: then one kind of block serves both.
    auto* block = static_cast<Block*>(std::calloc(1, Header + size));
    if (!block) throw Wexmoral::ContentError("There is no memory left to decode the file.");
    *block = {nullptr, from.first, size};
    if (from.first) from.first->previous = block;
    from.first = block;
    from.spare -= size;
    return reinterpret_cast<unsigned char*>(block) + Header;
}

void* wexmoral_vorbis_calloc(std::size_t count, std::size_t size) {
    if (size != 0 && count > std::numeric_limits<std::size_t>::max() / size) {
        return wexmoral_vorbis_malloc(std::numeric_limits<std::size_t>::max());
    }
    return wexmoral_vorbis_malloc(count * size);
}

void wexmoral_vorbis_free(void* memory) {
    using namespace Wexmoral::Vorbis;
    if (!memory) return;
    Arena& from = Current();
    Block* block = BlockOf(memory);
    (block->previous ? block->previous->next : from.first) = block->next;
    if (block->next) block->next->previous = block->previous;
    from.spare += block->size;
    std::free(block);
}

void* wexmoral_vorbis_realloc(void* memory, std::size_t size) {
    using namespace Wexmoral::Vorbis;
    if (!memory) return wexmoral_vorbis_malloc(size);
    const std::size_t old = BlockOf(memory)->size;
    void* moved = wexmoral_vorbis_malloc(size);
    std::memcpy(moved, memory, std::min(old, size));
    wexmoral_vorbis_free(memory);
    return moved;
}

} // extern "C"

namespace Wexmoral {

DecoderMemory::Use::Use(DecoderMemory& memory) : outer(std::exchange(Vorbis::arena, &memory.own)) {}

DecoderMemory::Use::~Use() {
    Vorbis::arena = outer;
}

DecoderMemory::~DecoderMemory() {
    const Use use(*this);
    while (own.first) wexmoral_vorbis_free(reinterpret_cast<unsigned char*>(own.first) + Vorbis::Header);
}

} // namespace Wexmoral
