#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

namespace Wexmoral {

/// Why a compressed stream is refused.
class InflateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PrefixCode;

/// Inflates a zlib stream of DEFLATE data (stored, fixed and dynamic blocks), held whole in memory, into pieces of
/// output of whatever size the caller asks for, keeping its place between them: the bits read ahead, the block and
/// the copy under way, and the last 32 KiB written, into which later copies reach back.
///
/// It takes what the one-buffer decoder of the content's pictures takes, and refuses what it refuses, so that a
/// picture inflated either way is the same picture or refused either way:
/// - the stream's checksum is not read, nor need it be there, and the header's window size is not read;
/// - past the end of the data it reads zeros, for at most a few bytes: a code is read only while 16 bits are held or
///   bytes remain, as that decoder holds from 25 to 32 bits at a time (so a stream whose last code comes within its
///   last bits, with no checksum after it, is refused);
/// - the two length symbols and two distance symbols that DEFLATE leaves unused mean a length and a distance of 0,
///   and a distance of 0 copies zeros, as that decoder's zeroed buffer gives.
class Inflater {
public:
    /// The stream must outlive the inflater.
    explicit Inflater(std::span<const std::uint8_t> stream);
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    /// Fills `out` from the stream, and gives how much of it: all of it unless the stream ends first. Throws
    /// InflateError for damaged data, and from then on.
    std::size_t Fill(std::span<std::uint8_t> out);
    /// Reads on as far as the stream's end or its next byte, and says whether it ends there, with no byte more.
    /// Throws InflateError for damaged data on the way.
    bool EndsHere();
    /// The bytes inflated so far.
    std::uint64_t Inflated() const { return inflated; }

private:
    enum class Stage : std::uint8_t { Header, Block, Stored, Coded, End };

    /// Reads what comes next, up to the next byte to write or the end.
    void Step();
    void ReadHeader();
    void ReadBlockHeader();
    void ReadStoredHeader();
    void ReadCodeLengths();
    /// Takes a symbol of the block's literals and lengths: a literal, the block's end, or a copy, whose distance it
    /// reads.
    void TakeSymbol(int symbol);
    /// Whether a byte is due to be written: a literal, a copy or a stored block under way.
    bool Pending() const { return literal >= 0 || copyLeft > 0 || storedLeft > 0; }
    /// Writes what is pending into `out`, from `written`, as far as it holds.
    std::size_t WritePending(std::span<std::uint8_t> out, std::size_t written);
    /// Writes `count` bytes copied from `copyDistance` back, through the window.
    void CopyBack(std::uint8_t* to, std::uint32_t count);
    /// Keeps what was written in the window.
    void KeepAll(const std::uint8_t* bytes, std::uint32_t count);
    void Keep(std::uint8_t byte) {
        window[windowEnd] = byte;
        windowEnd = (windowEnd + 1) & WindowMask;
    }

    // The bits, read as the one-buffer decoder reads them.
    void Refill();
    std::uint32_t Bits(int count);
    int Decode(const PrefixCode& code);
    std::uint8_t NextByte() { return position < stream.size() ? stream[position++] : std::uint8_t{0}; }

    static constexpr std::uint32_t WindowSize = 1u << 15, WindowMask = WindowSize - 1;
    static constexpr int EndOfBlock = 256;

    std::span<const std::uint8_t> stream;
    std::size_t position = 0;
    std::uint32_t bitBuffer = 0;
    int bitsHeld = 0;

    Stage stage = Stage::Header;
    bool lastBlock = false;
    /// The block's codes: the fixed ones, or those that it brings, held in `ownCodes`.
    const PrefixCode* literals = nullptr;
    const PrefixCode* distances = nullptr;
    std::unique_ptr<PrefixCode[]> ownCodes;
    std::uint32_t storedLeft = 0;
    int literal = -1;
    std::uint32_t copyLeft = 0, copyDistance = 0;

    std::unique_ptr<std::uint8_t[]> window;
    std::uint32_t windowEnd = 0;
    std::uint64_t inflated = 0;
    bool failed = false;
};

} // namespace Wexmoral
