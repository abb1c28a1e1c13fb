#include "engine/render/inflater.h"

#include <algorithm>
#include <bit>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "compressed_streams.h"
#include "engine/render/png_decoder.h"

namespace Wexmoral {
namespace {

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// Writes DEFLATE blocks of codes, fixed or of their own, symbol by symbol.
class Blocks {
public:
    /// A block of the fixed codes.
    void Fixed(bool last) {
        bits.Number(last, 1);
        bits.Number(1, 2);
        std::vector<std::uint8_t> literals(288, 8);
        std::fill(literals.begin() + 144, literals.begin() + 256, 9);
        std::fill(literals.begin() + 256, literals.begin() + 280, 7);
        Use(literals, std::vector<std::uint8_t>(32, 5));
    }
    /// A block of codes of its own of those lengths, each length given by a code of four bits.
    void Dynamic(bool last, const std::vector<std::uint8_t>& literals, const std::vector<std::uint8_t>& distances) {
        bits.Number(last, 1);
        bits.Number(2, 2);
        bits.Number(static_cast<std::uint32_t>(literals.size()) - 257, 5);
        bits.Number(static_cast<std::uint32_t>(distances.size()) - 1, 5);
        bits.Number(19 - 4, 4);
        // In their order 16, 17, 18, 0, 8, 7, ...: the three repeats get no code.
        for (int i = 0; i < 19; ++i) bits.Number(i < 3 ? 0 : 4, 3);
        for (const auto* lengths : {&literals, &distances}) {
            for (const std::uint8_t length : *lengths) bits.Code(length, 4);
        }
        Use(literals, distances);
    }
    void Symbol(int symbol) { bits.Code(literalCodes.at(symbol).first, literalCodes.at(symbol).second); }
    void Literal(char byte) { Symbol(static_cast<std::uint8_t>(byte)); }
    void End() { Symbol(256); }
    /// A copy by DEFLATE's own symbols.
    void Copy(int length, int distance) {
        constexpr int LengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        constexpr int DistanceBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        const auto symbolOf = [](std::span<const int> bases, int value) {
            return static_cast<int>(std::ranges::upper_bound(bases, value) - bases.begin()) - 1;
        };
        const auto extraBits = [](std::span<const int> bases, int symbol, int last) {
            return symbol == last ? 0 : std::bit_width(static_cast<unsigned>(bases[symbol + 1] - bases[symbol] - 1));
        };
        const int lengthSymbol = length == 258 ? 28 : symbolOf(LengthBase, length);
        Symbol(257 + lengthSymbol);
        bits.Number(length - LengthBase[lengthSymbol], extraBits(LengthBase, lengthSymbol, 28));
        const int distanceSymbol = symbolOf(DistanceBase, distance);
        DistanceSymbol(distanceSymbol);
        const int extra = distanceSymbol == 29 ? 13 : extraBits(DistanceBase, distanceSymbol, 29);
        bits.Number(distance - DistanceBase[distanceSymbol], extra);
    }
    void DistanceSymbol(int symbol) { bits.Code(distanceCodes.at(symbol).first, distanceCodes.at(symbol).second); }
    /// The zlib stream of the blocks so far, with no checksum.
    std::string Stream() { return std::string("\x78\x01", 2) + bits.Finish(); }

    DeflateBits bits;

private:
    using Codes = std::map<int, std::pair<std::uint32_t, int>>;
    /// The canonical codes of those lengths.
    static Codes CodesOf(const std::vector<std::uint8_t>& lengths) {
        Codes codes;
        for (std::uint32_t code = 0, length = 1; length <= 15; ++length, code <<= 1) {
            for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
                if (lengths[symbol] == length) codes[static_cast<int>(symbol)] = {code++, static_cast<int>(length)};
        }
        return codes;
    }
    void Use(const std::vector<std::uint8_t>& literals, const std::vector<std::uint8_t>& distances) {
        literalCodes = CodesOf(literals);
        distanceCodes = CodesOf(distances);
    }
    Codes literalCodes, distanceCodes;
};

struct Inflation {
    std::string bytes;
    std::string refusal;
    /// Whether the stream ended where the bytes did.
    bool ended = false;
};

/// Inflated in pieces of that size, to the stream's end, or to a refusal.
Inflation InflatedInPieces(std::string_view stream, std::size_t piece) {
    Inflater inflater(AsBytes(stream));
    Inflation inflation;
    try {
        for (std::string out(piece, '\0');;) {
            const std::size_t filled = inflater.Fill({reinterpret_cast<std::uint8_t*>(out.data()), out.size()});
            inflation.bytes.append(out, 0, filled);
            if (filled < piece) break;
        }
        inflation.ended = inflater.EndsHere();
        EXPECT_EQ(inflater.Inflated(), inflation.bytes.size());
    } catch (const InflateError& error) {
        inflation.refusal = error.what();
    }
    return inflation;
}

/// As the one-buffer decoding inflates it, into zeros: nothing where it refuses it.
std::optional<std::string> InflatedInOneBuffer(std::string_view stream) {
    std::vector<std::uint8_t> out(std::size_t{1} << 17);
    const int length = InflateInOneBuffer(out, AsBytes(stream));
    if (length < 0) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(out.data()), length);
}

/// Bytes that no copy of one of their own earlier ones makes.
std::string Noise(std::size_t count) {
    std::string bytes;
    for (std::uint32_t seed = 99; bytes.size() < count;)
        bytes += static_cast<char>((seed = seed * 1664525 + 1013904223) >> 24);
    return bytes;
}

std::string StoredBlock(std::string_view data, bool last) {
    std::string block(1, static_cast<char>(last));
    const auto length = static_cast<std::uint16_t>(data.size());
    AppendLittleEndian(block, length, 2);
    AppendLittleEndian(block, static_cast<std::uint16_t>(~length), 2);
    return block + std::string(data);
}

struct Case {
    std::string name;
    std::string stream;
    /// What it inflates to, or the start of why it is refused.
    std::string inflated;
    bool refused = false;
};

std::vector<Case> TakenStreams() {
    std::vector<Case> cases;
    cases.push_back({"stored", Stored("a picture's rows"), "a picture's rows"});
    cases.push_back({"stored with no checksum after it", Stored("rows").substr(0, 2 + 5 + 4), "rows"});
    cases.push_back({"stored in two blocks, the last empty",
                     std::string("\x78\x01", 2) + StoredBlock("first", false) + StoredBlock("", true), "first"});
    {
        Blocks blocks;
        blocks.Fixed(true);
        blocks.Literal('a');
        blocks.Literal('b');
        blocks.Copy(7, 2);      // over itself
        blocks.Literal('\xF0'); // of nine bits
        blocks.End();
        cases.push_back({"fixed codes, a copy over itself", blocks.Stream() + ZerosSum(0), "ababababa\xF0"});
    }
    cases.push_back({"codes of its own", DenseZeros(40), std::string(1 + 40 * 258, '\0')});
    {
        // A stored block fills the window, and a block of codes reaches back as far as it holds, across pieces.
        const std::string noise = Noise(33000);
        Blocks blocks;
        blocks.Fixed(true);
        blocks.Copy(258, 32768);
        blocks.Copy(3, 1);
        blocks.Copy(100, 33000 - 32768 + 258 + 3);
        blocks.End();
        const std::string coded = blocks.Stream().substr(2);
        std::string expected = noise;
        for (const auto& [length, distance] : {std::pair{258, 32768}, {3, 1}, {100, 33000 - 32768 + 258 + 3}}) {
            for (int i = 0; i < length; ++i) expected += expected[expected.size() - distance];
        }
        cases.push_back({"a copy from as far back as the window holds",
                         std::string("\x78\x01", 2) + StoredBlock(noise, false) + coded + ZerosSum(0), expected});
    }
    {
        // Both length symbols and both distance symbols that DEFLATE leaves unused stand for 0, as the one-buffer
        // decoding reads them; a distance of 0 writes zeros.
        std::vector<std::uint8_t> literals(288, 0), distances(32, 0);
        for (const int symbol : {int{'a'}, 256, 257, 286, 287}) literals[symbol] = 3;
        distances[0] = distances[30] = distances[31] = 2;
        Blocks blocks;
        blocks.Dynamic(true, literals, distances);
        blocks.Literal('a');
        blocks.Symbol(286);
        blocks.DistanceSymbol(0);
        blocks.Symbol(257);
        blocks.DistanceSymbol(30);
        blocks.Symbol(287);
        blocks.DistanceSymbol(31);
        blocks.End();
        cases.push_back(
            {"the symbols that DEFLATE leaves unused", blocks.Stream() + ZerosSum(0), std::string("a\0\0\0", 4)});
    }
    return cases;
}

std::vector<Case> RefusedStreams() {
    const std::string stored = Stored("rows");
    std::vector<Case> cases = {
        {"cut in its header", "\x78\x01", "it ends in its header"},
        {"a header that is no multiple of 31", "\x78\x02" + stored.substr(2), "its header is damaged"},
        {"a preset dictionary", "\x78\x20" + stored.substr(2), "it asks for a preset dictionary"},
        {"not DEFLATE", "\x79\x18" + stored.substr(2), "it is not DEFLATE data"},
        {"a block of the fourth type", std::string("\x78\x01\x07", 3) + std::string(8, '\0'),
         "a block is of no known type"},
        {"a stored length whose complement is wrong", stored.substr(0, 5) + '\0' + stored.substr(6),
         "a stored block's length is damaged"},
        {"a stored block cut short", stored.substr(0, stored.size() - 6), "a stored block runs past the end"},
        {"codes of their own cut short", DenseZeros(40).substr(0, 16), "its data ends inside a code"},
    };
    {
        Blocks blocks;
        blocks.Fixed(true);
        blocks.Literal('a');
        blocks.Copy(3, 2);
        blocks.End();
        cases.push_back({"a copy from before the start", blocks.Stream() + ZerosSum(0), "a copy reaches back"});
    }
    {
        // Three codes of one bit.
        std::vector<std::uint8_t> literals(257, 0);
        literals['a'] = literals['b'] = literals[256] = 1;
        Blocks blocks;
        blocks.Dynamic(true, literals, {1});
        cases.push_back(
            {"more codes than their bits hold", blocks.Stream() + std::string(8, '\0'), "its code lengths ask"});
    }
    {
        // 'a' is 0 and the end 10: 11 begins no code.
        std::vector<std::uint8_t> literals(257, 0);
        literals['a'] = 1;
        literals[256] = 2;
        Blocks blocks;
        blocks.Dynamic(true, literals, {1});
        blocks.Literal('a');
        blocks.bits.Code(0b11, 2);
        cases.push_back({"a code that its block does not give", blocks.Stream() + ZerosSum(0), "it holds a code that"});
    }
    {
        // The code of the code lengths gives 16, a repeat of the length before, a code of its own.
        DeflateBits bits;
        bits.Number(1, 1);
        bits.Number(2, 2);
        bits.Number(0, 5);
        bits.Number(0, 5);
        bits.Number(0, 4);
        for (const int length : {1, 0, 0, 1}) bits.Number(length, 3); // 16 and 0, each of one bit
        bits.Code(1, 1);
        cases.push_back({"a repeat before the first length", "\x78\x01" + bits.Finish() + std::string(8, '\0'),
                         "its code lengths repeat one before the first"});
    }
    for (Case& refused : cases) refused.refused = true;
    return cases;
}

TEST(Inflater, GivesWhatTheOneBufferDecodingGivesInPiecesOfAnySize) {
    for (const Case& test : TakenStreams()) {
        SCOPED_TRACE(test.name);
        ASSERT_EQ(InflatedInOneBuffer(test.stream), test.inflated) << "the case is what the other decoding takes";
        for (const std::size_t piece :
             {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{4096}, test.inflated.size() + 1}) {
            const Inflation inflation = InflatedInPieces(test.stream, piece);
            EXPECT_EQ(inflation.refusal, "") << piece;
            EXPECT_TRUE(inflation.ended) << piece;
            EXPECT_TRUE(inflation.bytes == test.inflated) << "in pieces of " << piece;
        }
    }
}

TEST(Inflater, RefusesWhatTheOneBufferDecodingRefuses) {
    for (const Case& test : RefusedStreams()) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(InflatedInOneBuffer(test.stream), std::nullopt) << "the case is what the other decoding refuses";
        for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
            const Inflation inflation = InflatedInPieces(test.stream, piece);
            EXPECT_TRUE(inflation.refusal.starts_with(test.inflated)) << inflation.refusal;
        }
    }
    // And once refused, it stays so.
    Inflater inflater(AsBytes("\x78\x02"));
    std::uint8_t byte = 0;
    EXPECT_THROW(inflater.Fill({&byte, 1}), InflateError);
    EXPECT_THROW(inflater.Fill({&byte, 1}), InflateError);
    EXPECT_THROW(inflater.EndsHere(), InflateError);
}

TEST(Inflater, TellsWhetherTheStreamHoldsMoreThanWasTaken) {
    // Taken to its last byte, a stream ends there; one byte short, it does not, whatever was pending: a literal, a
    // copy or a stored block.
    Blocks blocks;
    blocks.Fixed(true);
    blocks.Literal('a');
    blocks.Copy(5, 1);
    blocks.End();
    for (const std::string& stream : {Stored("rows"), blocks.Stream() + ZerosSum(0)}) {
        const std::size_t length = InflatedInOneBuffer(stream)->size();
        for (const std::size_t taken : {std::size_t{0}, std::size_t{1}, length - 1, length}) {
            Inflater inflater(AsBytes(stream));
            std::vector<std::uint8_t> out(taken);
            ASSERT_EQ(inflater.Fill(out), taken);
            EXPECT_EQ(inflater.EndsHere(), taken == length) << taken;
        }
    }
}

} // namespace
} // namespace Wexmoral
