#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Wexmoral {

/// Bytes that start as zeros.
class ZeroedBytes {
public:
    enum class Source : std::uint8_t {
        /// Pages that the system gives zeroed and makes resident only where they are written, so that a large picture
        /// filled a little at a time, as a page of glyphs is, costs the memory of what it holds. The allocator's
        /// figures do not count them.
        Pages,
        /// The allocator, whose figures of the live heap count them: for bytes that are all written anyway.
        Allocator,
    };

    ZeroedBytes() = default;
    /// Throws std::bad_alloc.
    explicit ZeroedBytes(std::size_t count, Source source = Source::Pages);
    ~ZeroedBytes();
    ZeroedBytes(ZeroedBytes&& other) noexcept;
    ZeroedBytes& operator=(ZeroedBytes&& other) noexcept;

    /// Keeps the first `size` bytes, no more than it holds, and gives back the rest: whole pages of their own to the
    /// system at once.
    void ShrinkTo(std::size_t size);

    std::uint8_t* data() { return bytes; }
    const std::uint8_t* data() const { return bytes; }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    std::uint8_t* begin() { return bytes; }
    std::uint8_t* end() { return bytes + count; }
    const std::uint8_t* begin() const { return bytes; }
    const std::uint8_t* end() const { return bytes + count; }
    operator std::span<std::uint8_t>() { return {bytes, count}; }
    operator std::span<const std::uint8_t>() const { return {bytes, count}; }

    /// Gives the system back the whole pages among the first `prefix` bytes, which nothing may read again: they stop
    /// costing memory while the rest stay. Where the system cannot, they stay.
    void GiveBackFront(std::size_t prefix);

private:
    std::uint8_t* bytes = nullptr;
    std::size_t count = 0;
    /// Whether they are a mapping of their own rather than the allocator's.
    bool mapped = false;
};

} // namespace Wexmoral
