#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Wexmoral {

/// An Ogg page: "OggS", its version (0), its flags, the granule position, the stream's serial number, the page's
/// number, its checksum and the count of its segments; then a table of their lengths, and the segments.
namespace OggPage {
constexpr std::string_view Signature = "OggS";
constexpr std::size_t VersionOffset = 4;
constexpr std::size_t FlagsOffset = 5;
constexpr std::size_t GranuleOffset = 6;
constexpr std::size_t SerialOffset = 14;
constexpr std::size_t SequenceOffset = 18;
constexpr std::size_t ChecksumOffset = 22;
constexpr std::size_t SegmentCountOffset = 26;
constexpr std::size_t HeaderSize = 27;
/// Of the granule position's lower half, the serial number, the page's number and the checksum.
constexpr std::size_t FieldSize = 4;
constexpr std::uint8_t BeginsStreamFlag = 2;
constexpr std::uint8_t EndsStreamFlag = 4;
/// A header with 255 segments of 255 bytes.
constexpr std::size_t LargestSize = HeaderSize + 255 + 255 * 255;
} // namespace OggPage

/// Why a sound's compressed bytes are not one whole Ogg stream, for a message ("the page at byte 4096 fails its
/// checksum", "it chains a second stream to its first", "pages 12 to 19 are missing before the page at byte 40960");
/// empty when every page is whole, passes its checksum, belongs to the one stream that the first page begins and
/// follows the page numbered before it. The decoder would find most of this only as it played there, and name no page:
/// the walk refuses the file as it is read. One walk over the pages, for any size of file.
std::string OggPagesFault(std::string_view bytes);

/// Ogg's own CRC-32 of a whole page, its checksum field read as zeros: polynomial 0x04c11db7, taken from the highest
/// bit (not reflected), starting from 0, with no final inversion.
std::uint32_t OggPageChecksum(std::string_view page);

} // namespace Wexmoral
