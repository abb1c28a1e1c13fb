#include "engine/platform/zeroed_bytes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <utility>

#ifndef _WIN32
#include <sys/mman.h>
#include <unistd.h>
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

void ZeroedBytes::GiveBackFront([[maybe_unused]] std::size_t prefix) {
#ifndef _WIN32
    // Only pages that lie wholly inside: the allocator keeps its own words just before the first byte.
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(bytes);
    const std::uintptr_t first = (start + pageSize - 1) / pageSize * pageSize;
    const std::uintptr_t last = (start + std::min(prefix, count)) / pageSize * pageSize;
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#endif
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

void ZeroedBytes::ShrinkTo(std::size_t size) {
    if (size > count) throw std::invalid_argument("Zeroed bytes only shrink.");
    if (size == count) return;
    if (size == 0) {
        *this = {};
        return;
    }
#ifndef _WIN32
    if (mapped) {
        // The page that holds the last byte kept stays, and with it the rest of that page.
        const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const std::size_t keptPages = (size + pageSize - 1) / pageSize * pageSize;
        if (keptPages < count) munmap(bytes + keptPages, count - keptPages);
        count = size;
        return;
    }
#endif
    // Shrinking in place is the rule; a block that moves is as good.
    if (void* shrunk = std::realloc(bytes, size)) bytes = static_cast<std::uint8_t*>(shrunk);
    count = size;
}

} // namespace Wexmoral
