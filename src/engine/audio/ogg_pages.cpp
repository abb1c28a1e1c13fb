#include "engine/audio/ogg_pages.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <fmt/core.h>

#include "engine/base/byte_order.h"

namespace Wexmoral {
namespace {

using namespace OggPage;

constexpr std::uint32_t ChecksumPolynomial = 0x04c11db7;

constexpr std::array<std::uint32_t, 256> ChecksumTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
        std::uint32_t remainder = byte << 24;
        for (int bit = 0; bit < 8; ++bit) {
            remainder = remainder & 0x80000000u ? remainder << 1 ^ ChecksumPolynomial : remainder << 1;
        }
        table[byte] = remainder;
    }
    return table;
}();

/// Why the page at byte `at`, numbered `number`, cannot follow the page numbered `expected - 1`.
std::string SequenceFault(std::uint32_t number, std::uint32_t expected, std::size_t at) {
    if (number < expected)
        return fmt::format("the page at byte {} is numbered {}, where page {} should follow", at, number, expected);
    if (number == expected + 1) return fmt::format("page {} is missing before the page at byte {}", expected, at);
    return fmt::format("pages {} to {} are missing before the page at byte {}", expected, number - 1, at);
}

constexpr std::uint32_t AddToChecksum(std::uint32_t checksum, std::string_view bytes) {
    for (const char byte : bytes)
        checksum = checksum << 8 ^ ChecksumTable[checksum >> 24 ^ static_cast<std::uint8_t>(byte)];
    return checksum;
}

// The usual check value of this form of CRC-32, that of "123456789".
static_assert(AddToChecksum(0, "123456789") == 0x89a1897f);

} // namespace

std::uint32_t OggPageChecksum(std::string_view page) {
    constexpr std::string_view Zeros{"\0\0\0\0", FieldSize};
    std::uint32_t checksum = AddToChecksum(0, page.substr(0, ChecksumOffset));
    checksum = AddToChecksum(checksum, Zeros);
    return AddToChecksum(checksum, page.substr(std::min(page.size(), ChecksumOffset + FieldSize)));
}

std::string OggPagesFault(std::string_view bytes) {
    if (bytes.empty()) return "it holds no Ogg page";
    std::string_view serial;
    std::uint32_t nextNumber = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::string_view rest = bytes.substr(at);
        if (!rest.starts_with(Signature) || (rest.size() > VersionOffset && rest[VersionOffset] != 0))
            return fmt::format("the bytes at {} are no Ogg page", at);
        if (rest.size() < HeaderSize) return fmt::format("the page at byte {} is cut short", at);
        const std::size_t segments = static_cast<std::uint8_t>(rest[SegmentCountOffset]);
        std::size_t size = HeaderSize + segments;
        if (size > rest.size()) return fmt::format("the page at byte {} is cut short", at);
        for (const char length : rest.substr(HeaderSize, segments)) size += static_cast<std::uint8_t>(length);
        if (size > rest.size()) return fmt::format("the page at byte {} is cut short", at);

        const std::string_view page = rest.substr(0, size);
        if (OggPageChecksum(page) != ReadLittleEndian(page.substr(ChecksumOffset, FieldSize)))
            return fmt::format("the page at byte {} fails its checksum", at);
        // The first page begins the stream; a page that begins another, or one of another serial number, is a
        // second stream, chained after the first or laid among its pages.
        const bool beginsStream = static_cast<std::uint8_t>(page[FlagsOffset]) & BeginsStreamFlag;
        if (at == 0 && !beginsStream) return "its first page begins no stream";
        if (at > 0 && (beginsStream || page.substr(SerialOffset, FieldSize) != serial))
            return fmt::format("it chains a second stream to its first, at byte {}", at);
        // Whole pages cut out of the middle leave every other page valid, and the decoder would play on across the gap.
        const std::uint32_t number = ReadLittleEndian(page.substr(SequenceOffset, FieldSize));
        if (at > 0 && number != nextNumber) return SequenceFault(number, nextNumber, at);
        serial = page.substr(SerialOffset, FieldSize);
        nextNumber = number + 1;
        at += size;
    }
    return {};
}

} // namespace Wexmoral
