#include "engine/render/inflater.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Wexmoral {

/// The prefix codes of one alphabet, as a block's code lengths make them: read at one look where they are short, and
/// otherwise length by length, the codes of each length being consecutive numbers read from their first bit.
class PrefixCode {
public:
    /// The most symbols of any alphabet: the literals and lengths, two of which no encoder uses.
    static constexpr int MaxSymbols = 288;
    static constexpr int LongestCode = 15;
    /// The bits that a code is looked up by, at least as many as it has.
    static constexpr int LookedUpBits = 16;

    PrefixCode() = default;
    /// Throws InflateError where the lengths ask for more codes than their bits hold. Fewer is allowed: a code that
    /// none of them gives is refused where it is read.
    explicit PrefixCode(std::span<const std::uint8_t> lengths) {
        std::array<int, LongestCode + 1> counts{};
        for (const std::uint8_t length : lengths) {
            if (length > LongestCode) throw InflateError("a code is longer than DEFLATE allows");
            ++counts[length];
        }
        counts[0] = 0;
        int code = 0, index = 0;
        for (int length = 1; length <= LongestCode; ++length) {
            firstCode[length] = code;
            firstIndex[length] = index;
            code += counts[length];
            if (code > 1 << length) throw InflateError("its code lengths ask for more codes than their bits hold");
            endCode[length] = static_cast<std::uint32_t>(code) << (LookedUpBits - length);
            code <<= 1;
            index += counts[length];
        }
        std::array<int, LongestCode + 1> next = firstCode;
        for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
            const int length = lengths[symbol];
            if (length == 0) continue;
            const int ofLength = next[length]++;
            symbols[firstIndex[length] + ofLength - firstCode[length]] = static_cast<std::uint16_t>(symbol);
            if (length > FastBits) continue;
            const auto entry = static_cast<std::uint16_t>(length << SymbolBits | symbol);
            for (std::uint32_t bits = Reversed(ofLength, length); bits < fast.size(); bits += 1u << length)
                fast[bits] = entry;
        }
    }

    struct Found {
        int symbol = -1; ///< -1 where no code begins the bits
        int length = 0;
    };
    /// The symbol whose code the bits begin, from their lowest, which hold at least `LookedUpBits`.
    Found Find(std::uint32_t bits) const {
        if (const std::uint16_t entry = fast[bits & (fast.size() - 1)])
            return {entry & ((1 << SymbolBits) - 1), entry >> SymbolBits};
        const std::uint32_t fromFirstBit = Reversed(bits & ((1u << LookedUpBits) - 1), LookedUpBits);
        for (int length = FastBits + 1; length <= LongestCode; ++length) {
            if (fromFirstBit >= endCode[length]) continue;
            const auto code = static_cast<int>(fromFirstBit >> (LookedUpBits - length));
            if (code < firstCode[length]) return {};
            return {symbols[firstIndex[length] + code - firstCode[length]], length};
        }
        return {};
    }

private:
    static constexpr int FastBits = 10;
    static constexpr int SymbolBits = 9;

    static std::uint32_t Reversed(std::uint32_t bits, int count) {
        std::uint32_t reversed = 0;
        for (int bit = 0; bit < count; ++bit, bits >>= 1) reversed = reversed << 1 | (bits & 1);
        return reversed;
    }

    /// For each value of the next `FastBits` bits, the length of the code that they begin and its symbol, as
    /// `length << SymbolBits | symbol`; 0 where the code is longer.
    std::array<std::uint16_t, 1 << FastBits> fast{};
    /// The first code of each length, and the index in `symbols` of its symbol; one past its last code, as the top
    /// bits of `LookedUpBits`.
    std::array<int, LongestCode + 1> firstCode{}, firstIndex{};
    std::array<std::uint32_t, LongestCode + 1> endCode{};
    /// The symbols in the order of their codes.
    std::array<std::uint16_t, MaxSymbols> symbols{};
};

namespace {

// The base and the extra bits of each length and distance symbol. The last two of each are not DEFLATE's: they stand
// for 0, as the one-buffer decoder takes them.
constexpr std::array<std::uint16_t, 31> LengthBase = {3,  4,   5,   6,   7,   8,   9,   10, 11, 13, 15,
                                                      17, 19,  23,  27,  31,  35,  43,  51, 59, 67, 83,
                                                      99, 115, 131, 163, 195, 227, 258, 0,  0};
constexpr std::array<std::uint8_t, 31> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2,
                                                      3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0, 0, 0};
constexpr std::array<std::uint16_t, 32> DistanceBase = {
    1,   2,   3,   4,   5,    7,    9,    13,   17,   25,   33,   49,    65,    97,    129, 193,
    257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 0,   0};
constexpr std::array<std::uint8_t, 32> DistanceExtra = {0, 0, 0, 0, 1, 1, 2,  2,  3,  3,  4,  4,  5,  5,  6, 6,
                                                        7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 0, 0};
/// The order in which a block gives the lengths of the codes of its code lengths.
constexpr std::array<std::uint8_t, 19> CodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                          11, 4,  12, 3, 13, 2, 14, 1, 15};

const PrefixCode& FixedLiterals() {
    static const PrefixCode code = [] {
        std::array<std::uint8_t, PrefixCode::MaxSymbols> lengths{};
        std::fill(lengths.begin(), lengths.begin() + 144, 8);
        std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
        std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
        std::fill(lengths.begin() + 280, lengths.end(), 8);
        return PrefixCode(lengths);
    }();
    return code;
}

const PrefixCode& FixedDistances() {
    static const PrefixCode code = [] {
        std::array<std::uint8_t, 32> lengths{};
        lengths.fill(5);
        return PrefixCode(lengths);
    }();
    return code;
}

} // namespace

Inflater::Inflater(std::span<const std::uint8_t> bytes)
    : stream(bytes), window(std::make_unique<std::uint8_t[]>(WindowSize)) {}

Inflater::~Inflater() = default;

std::size_t Inflater::Fill(std::span<std::uint8_t> out) {
    if (failed) throw InflateError("its data was found damaged");
    try {
        for (std::size_t written = 0;;) {
            written = WritePending(out, written);
            if (Pending() || stage == Stage::End || written == out.size()) return written;
            if (stage != Stage::Coded) {
                Step();
                continue;
            }
            // Literals, the most of what a block codes, straight into the piece.
            int symbol = Decode(*literals);
            for (; symbol < EndOfBlock && written < out.size(); symbol = Decode(*literals)) {
                out[written++] = static_cast<std::uint8_t>(symbol);
                Keep(static_cast<std::uint8_t>(symbol));
                ++inflated;
                if (written == out.size()) return written;
            }
            TakeSymbol(symbol);
        }
    } catch (const InflateError&) {
        failed = true;
        throw;
    }
}

bool Inflater::EndsHere() {
    if (failed) throw InflateError("its data was found damaged");
    try {
        while (!Pending() && stage != Stage::End) Step();
    } catch (const InflateError&) {
        failed = true;
        throw;
    }
    return !Pending();
}

void Inflater::Step() {
    switch (stage) {
        case Stage::Header: ReadHeader(); return;
        case Stage::Block: ReadBlockHeader(); return;
        case Stage::Stored: stage = lastBlock ? Stage::End : Stage::Block; return;
        case Stage::Coded: TakeSymbol(Decode(*literals)); return;
        case Stage::End: return;
    }
}

void Inflater::ReadHeader() {
    const std::uint8_t method = NextByte(), flags = NextByte();
    if (position >= stream.size()) throw InflateError("it ends in its header");
    if ((method * 256 + flags) % 31 != 0) throw InflateError("its header is damaged");
    if (flags & 0x20) throw InflateError("it asks for a preset dictionary");
    constexpr int Deflate = 8;
    if ((method & 15) != Deflate) throw InflateError("it is not DEFLATE data");
    stage = Stage::Block;
}

void Inflater::ReadBlockHeader() {
    lastBlock = Bits(1) != 0;
    enum BlockType : std::uint8_t { Stored, Fixed, Dynamic };
    switch (Bits(2)) {
        case Stored: ReadStoredHeader(); return;
        case Fixed:
            literals = &FixedLiterals();
            distances = &FixedDistances();
            stage = Stage::Coded;
            return;
        case Dynamic:
            ReadCodeLengths();
            stage = Stage::Coded;
            return;
        default: throw InflateError("a block is of no known type");
    }
}

void Inflater::ReadStoredHeader() {
    // The length and its complement follow from the next whole byte: those held among the bits first.
    if (bitsHeld & 7) Bits(bitsHeld & 7);
    std::array<std::uint8_t, 4> header{};
    std::size_t taken = 0;
    for (; bitsHeld > 0 && taken < header.size(); bitsHeld -= 8, bitBuffer >>= 8) header[taken++] = bitBuffer & 0xFF;
    while (taken < header.size()) header[taken++] = NextByte();
    const std::uint32_t length = header[0] | header[1] << 8, complement = header[2] | header[3] << 8;
    if (complement != (length ^ 0xFFFF)) throw InflateError("a stored block's length is damaged");
    if (length > stream.size() - position) throw InflateError("a stored block runs past the end of the data");
    storedLeft = length;
    stage = Stage::Stored;
}

void Inflater::ReadCodeLengths() {
    const int literalCount = static_cast<int>(Bits(5)) + 257, distanceCount = static_cast<int>(Bits(5)) + 1;
    const int lengthCodes = static_cast<int>(Bits(4)) + 4;
    std::array<std::uint8_t, CodeLengthOrder.size()> lengthsOfLengths{};
    for (int i = 0; i < lengthCodes; ++i) lengthsOfLengths[CodeLengthOrder[i]] = static_cast<std::uint8_t>(Bits(3));
    const PrefixCode lengthCode(lengthsOfLengths);

    enum Repeat { Previous = 16, ShortZeros, LongZeros };
    std::array<std::uint8_t, PrefixCode::MaxSymbols + 32> lengths{};
    const int count = literalCount + distanceCount;
    for (int read = 0; read < count;) {
        const int symbol = Decode(lengthCode);
        if (symbol < Previous) {
            lengths[read++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        std::uint8_t length = 0;
        int repeats = 0;
        if (symbol == Previous) {
            repeats = static_cast<int>(Bits(2)) + 3;
            if (read == 0) throw InflateError("its code lengths repeat one before the first");
            length = lengths[read - 1];
        } else {
            repeats = symbol == ShortZeros ? static_cast<int>(Bits(3)) + 3 : static_cast<int>(Bits(7)) + 11;
        }
        if (count - read < repeats) throw InflateError("its code lengths run past their count");
        std::fill_n(lengths.begin() + read, repeats, length);
        read += repeats;
    }
    if (!ownCodes) ownCodes.reset(new PrefixCode[2]);
    ownCodes[0] = PrefixCode(std::span(lengths).first(literalCount));
    ownCodes[1] = PrefixCode(std::span(lengths).subspan(literalCount, distanceCount));
    literals = &ownCodes[0];
    distances = &ownCodes[1];
}

void Inflater::TakeSymbol(int symbol) {
    constexpr int FirstLength = 257;
    if (symbol < EndOfBlock) {
        literal = symbol;
        return;
    }
    if (symbol == EndOfBlock) {
        stage = lastBlock ? Stage::End : Stage::Block;
        return;
    }
    const std::size_t lengthSymbol = symbol - FirstLength;
    std::uint32_t length = LengthBase[lengthSymbol];
    if (LengthExtra[lengthSymbol]) length += Bits(LengthExtra[lengthSymbol]);
    const auto distanceSymbol = static_cast<std::size_t>(Decode(*distances));
    std::uint32_t distance = DistanceBase[distanceSymbol];
    if (DistanceExtra[distanceSymbol]) distance += Bits(DistanceExtra[distanceSymbol]);
    if (distance > inflated) throw InflateError("a copy reaches back before the start of the data");
    copyLeft = length;
    copyDistance = distance;
}

std::size_t Inflater::WritePending(std::span<std::uint8_t> out, std::size_t written) {
    if (literal >= 0 && written < out.size()) {
        out[written++] = static_cast<std::uint8_t>(literal);
        Keep(static_cast<std::uint8_t>(literal));
        ++inflated;
        literal = -1;
    }
    if (copyLeft > 0 && written < out.size()) {
        const auto count = static_cast<std::uint32_t>(std::min<std::size_t>(copyLeft, out.size() - written));
        std::uint8_t* to = out.data() + written;
        if (copyDistance == 0) {
            std::memset(to, 0, count);
            KeepAll(to, count);
        } else {
            CopyBack(to, count);
        }
        copyLeft -= count;
        inflated += count;
        written += count;
    }
    if (storedLeft > 0 && written < out.size()) {
        const auto count = static_cast<std::uint32_t>(std::min<std::size_t>(storedLeft, out.size() - written));
        std::memcpy(out.data() + written, stream.data() + position, count);
        KeepAll(out.data() + written, count);
        position += count;
        storedLeft -= count;
        inflated += count;
        written += count;
    }
    return written;
}

void Inflater::CopyBack(std::uint8_t* to, std::uint32_t count) {
    // A copy from close behind repeats what it has just written: byte by byte.
    constexpr std::uint32_t ShortestStretch = 16;
    if (copyDistance < ShortestStretch) {
        for (std::uint32_t i = 0, from = windowEnd - copyDistance; i < count; ++i, ++from)
            Keep(to[i] = window[from & WindowMask]);
        return;
    }
    // Else in stretches within which neither end wraps round the window and none reads what it writes, through the
    // piece.
    while (count > 0) {
        const std::uint32_t from = (windowEnd - copyDistance) & WindowMask;
        const std::uint32_t stretch = std::min({count, WindowSize - from, WindowSize - windowEnd, copyDistance});
        std::memcpy(to, window.get() + from, stretch);
        std::memcpy(window.get() + windowEnd, to, stretch);
        windowEnd = (windowEnd + stretch) & WindowMask;
        to += stretch;
        count -= stretch;
    }
}

void Inflater::KeepAll(const std::uint8_t* bytes, std::uint32_t count) {
    if (count > WindowSize) {
        bytes += count - WindowSize;
        count = WindowSize;
    }
    const std::uint32_t first = std::min(count, WindowSize - windowEnd);
    std::memcpy(window.get() + windowEnd, bytes, first);
    std::memcpy(window.get(), bytes + first, count - first);
    windowEnd = (windowEnd + count) & WindowMask;
}

void Inflater::Refill() {
    do {
        bitBuffer |= std::uint32_t{NextByte()} << bitsHeld;
        bitsHeld += 8;
    } while (bitsHeld <= 24);
}

std::uint32_t Inflater::Bits(int count) {
    if (bitsHeld < count) Refill();
    const std::uint32_t bits = bitBuffer & ((1u << count) - 1);
    bitBuffer >>= count;
    bitsHeld -= count;
    return bits;
}

int Inflater::Decode(const PrefixCode& code) {
    if (bitsHeld < PrefixCode::LookedUpBits) {
        if (position >= stream.size()) throw InflateError("its data ends inside a code");
        Refill();
    }
    const PrefixCode::Found found = code.Find(bitBuffer);
    if (found.symbol < 0) throw InflateError("it holds a code that its block does not give");
    bitBuffer >>= found.length;
    bitsHeld -= found.length;
    return found.symbol;
}

} // namespace Wexmoral
