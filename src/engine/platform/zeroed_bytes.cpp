#include "engine/platform/zeroed_bytes.h"

#include <cstdlib>
#include <new>
#include <utility>

#ifndef _WIN32
#include <sys/mman.h>
#endif

namespace Wexmoral {
namespace {

/// Below this the pages' rounding costs more than a small block that is all written anyway.
constexpr std::size_t SmallestMapping = std::size_t{64} << 10;

} // namespace

ZeroedBytes::ZeroedBytes(std::size_t size, [[maybe_unused]] Source source) : count(size) {
    if (size == 0) return;
#ifndef _WIN32
    if (source == Source::Pages && size >= SmallestMapping) {
        void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) throw std::bad_alloc();
        bytes = static_cast<std::uint8_t*>(pages);
        mapped = true;
        return;
    }
#endif
    bytes = static_cast<std::uint8_t*>(std::calloc(size, 1));
    if (!bytes) throw std::bad_alloc();
}

ZeroedBytes::~ZeroedBytes() {
#ifndef _WIN32
    if (mapped) {
        munmap(bytes, count);
        return;
    }
#endif
    std::free(bytes);
}

ZeroedBytes::ZeroedBytes(ZeroedBytes&& other) noexcept
    : bytes(std::exchange(other.bytes, nullptr)),
      count(std::exchange(other.count, 0)),
      mapped(std::exchange(other.mapped, false)) {}

ZeroedBytes& ZeroedBytes::operator=(ZeroedBytes&& other) noexcept {
    ZeroedBytes taken(std::move(other));
    std::swap(bytes, taken.bytes);
    std::swap(count, taken.count);
    std::swap(mapped, taken.mapped);
    return *this;
}

} // namespace Wexmoral
