#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/byte_order.h"

/// Hand-made PNGs and zlib streams, for the tests of what reads them.
namespace Wexmoral {

inline std::string BigEndian(std::uint32_t value) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) text += static_cast<char>(value >> shift);
    return text;
}

/// A PNG's signature and header, of 8-bit RGBA, which are all that a decoder reads before it sets memory aside for
/// the pixels.
inline std::string PngHeader(std::uint32_t width, std::uint32_t height, bool interlaced = false, char colourType = 6) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + "IHDR" + BigEndian(width) + BigEndian(height) +
           '\x08' + colourType + std::string("\0\0", 2) + static_cast<char>(interlaced) + BigEndian(0);
}

/// A chunk of a PNG. The decoder does not check the chunks' sums.
inline std::string Chunk(std::string_view type, std::string_view data) {
    return BigEndian(static_cast<std::uint32_t>(data.size())) + std::string(type) + std::string(data) + BigEndian(0);
}

/// The chunks of a picture whose pixel data is `data`, after a header of that size.
inline std::string PngOf(std::uint32_t width, std::uint32_t height, std::string_view data, bool interlaced = false,
                         char colourType = 6) {
    return PngHeader(width, height, interlaced, colourType) + Chunk("IDAT", data) + Chunk("IEND", "");
}

/// Writes the bits of a deflated stream, from the lowest of each byte.
class DeflateBits {
public:
    void Number(std::uint32_t value, int bits) {
        for (int i = 0; i < bits; ++i) Bit((value >> i) & 1);
    }
    /// Huffman codes go from their highest bit.
    void Code(std::uint32_t code, int bits) {
        for (int i = bits; i-- > 0;) Bit((code >> i) & 1);
    }
    std::string Finish() {
        if (used) bytes += static_cast<char>(partial);
        return std::move(bytes);
    }

private:
    void Bit(std::uint32_t bit) {
        partial |= bit << used;
        if (++used == 8) {
            bytes += static_cast<char>(partial);
            partial = used = 0;
        }
    }
    std::string bytes;
    std::uint32_t partial = 0;
    int used = 0;
};

/// The adler sum of that many zeros, which ends a zlib stream.
inline std::string ZerosSum(std::uint64_t count) {
    return BigEndian(static_cast<std::uint32_t>(count % 65521) << 16 | 1);
}

/// A zlib stream of those bytes, stored as they are.
inline std::string Stored(std::string_view data) {
    constexpr std::uint32_t Modulus = 65521;
    std::uint32_t low = 1, high = 0;
    for (const char byte : data) {
        low = (low + static_cast<std::uint8_t>(byte)) % Modulus;
        high = (high + low) % Modulus;
    }
    const auto count = static_cast<std::uint16_t>(data.size());
    std::string stream("\x78\x01\x01", 3);
    AppendLittleEndian(stream, count, 2);
    AppendLittleEndian(stream, static_cast<std::uint16_t>(~count), 2);
    return stream + std::string(data) + BigEndian(high << 16 | low);
}

/// A zlib stream of exactly `count` zeros, stored as they are.
inline std::string StoredZeros(std::uint16_t count) {
    return Stored(std::string(count, '\0'));
}

/// A zlib stream of a zero and `copies` times 258 more, each copy in two bits: its codes are only a literal zero, the
/// longest copy from one byte back (whose distance has codes 0 and 1) and the block's end. It is as small as any
/// stream of so many bytes can be.
inline std::string DenseZeros(std::uint32_t copies) {
    constexpr int LiteralZero = 0b10, LongestCopy = 0b0, Nearest = 0b0, End = 0b11;
    DeflateBits bits;
    bits.Number(1, 1); // the last block
    bits.Number(2, 2); // of codes of its own
    bits.Number(286 - 257, 5);
    bits.Number(2 - 1, 5);
    bits.Number(18 - 4, 4);
    // The code of the lengths of codes: 18 (a run of zeros) in one bit, lengths 1 and 2 in two.
    constexpr int LengthOrder[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
    for (const int symbol : LengthOrder) bits.Number(symbol == 18 ? 1 : symbol == 1 || symbol == 2 ? 2 : 0, 3);
    const auto lengthOne = [&] { bits.Code(0b10, 2); };
    const auto lengthTwo = [&] { bits.Code(0b11, 2); };
    const auto zeros = [&](int count) {
        bits.Code(0b0, 1);
        bits.Number(count - 11, 7);
    };
    lengthTwo(); // the literal zero
    zeros(138);
    zeros(117);
    lengthTwo(); // the end
    zeros(28);
    lengthOne(); // the longest copy
    lengthOne(); // the two distances
    lengthOne();

    bits.Code(LiteralZero, 2);
    for (std::uint32_t i = 0; i < copies; ++i) {
        bits.Code(LongestCopy, 1);
        bits.Code(Nearest, 1);
    }
    bits.Code(End, 2);
    return std::string("\x78\x01", 2) + bits.Finish() + ZerosSum(1 + std::uint64_t{258} * copies);
}

} // namespace Wexmoral
