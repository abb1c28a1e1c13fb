#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Wexmoral {

/// Where a streamed clip's samples come from, a little at a time: its decoder. One thread uses it at a time, and
/// never the mixer's. Throws on a damaged stream.
class StreamSource {
public:
    virtual ~StreamSource() = default;

    /// The next frame read is this one.
    virtual void Seek(int frame) = 0;
    /// Fills `output` with interleaved frames, and gives how many; fewer only at the clip's end.
    virtual int Read(std::span<std::int16_t> output) = 0;
    /// The memory that it holds.
    virtual std::size_t HeldBytes() const = 0;
};

} // namespace Wexmoral
