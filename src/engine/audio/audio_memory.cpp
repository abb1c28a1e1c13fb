/*
 * Keeps two shared byte totals in step with the charges that holders carry, through moves, changes
 * of size and destruction.
 */
#include "engine/audio/audio_memory.h"

#include "engine/audio/audio.h"

namespace Wexmoral {

AudioMemory::Charge& AudioMemory::Charge::operator=(Charge&& other) noexcept {
    if (this == &other) return *this;
    // Its own bytes must go back to its old account before that account is replaced.
    Set(0);
    account = std::move(other.account);
    kind = other.kind;
    bytes = std::exchange(other.bytes, 0);
    return *this;
}

void AudioMemory::Charge::Set(std::size_t value) {
    if (account) {
        std::atomic<std::size_t>& counter = account->Counter(kind);
        counter += value;
        counter -= bytes;
    }
    bytes = value;
}

AudioFootprint AudioMemory::Footprint() const {
    return {.decodedBytes = decoded, .streamedBytes = streamed};
}

} // namespace Wexmoral
