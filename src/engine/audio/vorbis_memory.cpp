#include "engine/audio/vorbis_memory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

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

} // namespace

void* malloc(std::size_t size) {
    if (!arena || size > arena->spare) return nullptr;
    // Cleared: on some of its ways out after a refusal the decoder frees pointers that it never set.
    auto* block = static_cast<Block*>(std::calloc(1, Header + size));
    if (!block) return nullptr;
    *block = {nullptr, arena->first, size};
    if (arena->first) arena->first->previous = block;
    arena->first = block;
    arena->spare -= size;
    return reinterpret_cast<unsigned char*>(block) + Header;
}

void free(void* memory) {
    if (!memory) return;
    auto* block = reinterpret_cast<Block*>(static_cast<unsigned char*>(memory) - Header);
    (block->previous ? block->previous->next : arena->first) = block->next;
    if (block->next) block->next->previous = block->previous;
    arena->spare += block->size;
    std::free(block);
}

void* realloc(void* memory, std::size_t size) {
    if (!memory) return malloc(size);
    const std::size_t old = reinterpret_cast<Block*>(static_cast<unsigned char*>(memory) - Header)->size;
    void* moved = malloc(size);
    if (!moved) return nullptr;
    std::memcpy(moved, memory, std::min(old, size));
    free(memory);
    return moved;
}

} // namespace Wexmoral::Vorbis

namespace Wexmoral {

DecoderMemory::Use::Use(DecoderMemory& memory) : outer(std::exchange(Vorbis::arena, &memory.own)) {}

DecoderMemory::Use::~Use() {
    Vorbis::arena = outer;
}

DecoderMemory::~DecoderMemory() {
    const Use use(*this);
    while (own.first) Vorbis::free(reinterpret_cast<unsigned char*>(own.first) + Vorbis::Header);
}

} // namespace Wexmoral
