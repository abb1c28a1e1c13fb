/*
 * Reads Ogg Vorbis files whole, checks them and tells their format without decoding any sound; it
 * also writes samples out as WAV. A read first walks the pages for damage, then takes channels and
 * rate from the first page and the length from the last, and compares these with what the content
 * states. VorbisFormatOf reports a fault as text, which ReadSoundOfFormat turns into a
 * ContentError.
 */
#include "engine/audio/sound_files.h"

#include <fmt/core.h>

#include "engine/audio/audio_format.h"
#include "engine/audio/ogg_pages.h"
#include "engine/audio/vorbis_decoder.h"
#include "engine/base/byte_order.h"
#include "engine/content/content.h"
#include "engine/math/scalar.h"
#include "engine/platform/files.h"

namespace Wexmoral {
namespace {

// A stream's first page holds only the identification header, so its fields lie at fixed offsets.
constexpr std::string_view VorbisSignature = "\x01vorbis";
// The page header's 27 bytes and a segment table of one byte come first.
constexpr std::size_t SignatureOffset = 28;
// Past the 7 bytes of the signature and a 4-byte version: 28 + 7 + 4.
constexpr std::size_t ChannelsOffset = 39;
constexpr std::size_t SampleRateOffset = 40;
constexpr std::size_t FirstPageSize = 58;

// The granule position of the last page is the stream's length.
using namespace OggPage;
/// The signature and version 0.
constexpr std::string_view PageStart{"OggS\0", 5};

/// Nothing when the last page is missing, or cut short: its table of segments, or the segments that it lists.
int StreamLength(std::string_view tail) {
    // The search begins at the last place where a whole header still fits, so the fixed fields
    // below stay in range. The tail must hold at least HeaderSize bytes, or the subtraction wraps;
    // the caller's check against FirstPageSize sees to that.
    const std::size_t page = tail.rfind(PageStart, tail.size() - HeaderSize);
    if (page == std::string_view::npos || !(tail[page + FlagsOffset] & EndsStreamFlag)) return 0;
    const std::size_t table = page + HeaderSize;
    const std::size_t segments = static_cast<std::uint8_t>(tail[page + SegmentCountOffset]);
    if (table + segments > tail.size()) return 0;
    std::size_t end = table + segments;
    // Segment lengths of 255, 255 and 10 put the page's end 520 bytes after its table.
    for (const char length : tail.substr(table, segments)) end += static_cast<std::uint8_t>(length);
    if (end > tail.size()) return 0;
    // Only the lower half of the position is read. A value too large for an int turns negative,
    // which the caller refuses along with 0.
    return static_cast<int>(ReadLittleEndian(tail.substr(page + GranuleOffset, FieldSize)));
}

/// For a message: "360000 stereo frames at 48000 Hz".
std::string Described(const ClipFormat& format) {
    return fmt::format("{} {} frames at {} Hz", format.frames, format.channels == 1 ? "mono" : "stereo",
                       format.sampleRate);
}

} // namespace

VorbisFileFormat VorbisFormatOf(std::string_view bytes) {
    if (bytes.size() < FirstPageSize) return {.fault = "it is cut short"};
    const std::string_view head = bytes.substr(0, FirstPageSize);
    // No page is longer than LargestSize, so a tail of that size holds the whole last page; the
    // minimum keeps a shorter file from wrapping the offset. The fields are read before the
    // signature is checked, but count only once the checks below have passed.
    const ClipFormat format{.frames = StreamLength(bytes.substr(bytes.size() - std::min(bytes.size(), LargestSize))),
                            .channels = head[ChannelsOffset],
                            .sampleRate = static_cast<int>(ReadLittleEndian(head.substr(SampleRateOffset, 4)))};
    if (!head.substr(SignatureOffset).starts_with(VorbisSignature)) return {.fault = "it is not an Ogg Vorbis stream"};
    if (format.channels != 1 && format.channels != 2) return {.fault = "it is neither mono nor stereo"};
    if (format.sampleRate <= 0) return {.fault = "it has no sample rate"};
    if (format.frames <= 0) return {.fault = "it is cut short, or its last page is damaged"};
    return {.format = format};
}

std::string ReadSoundBytes(const std::string& file) {
    std::optional<std::string> bytes = ReadWholeFile(ToPath(file), Content::LargestFileOfKind(file));
    if (!bytes) throw ContentError("The file is missing or damaged.");
    // The decoder would play a damaged page as it stands, and only the first of chained streams.
    if (const std::string fault = OggPagesFault(*bytes); !fault.empty())
        throw ContentError(fmt::format("The file is damaged: {}.", fault));
    return *std::move(bytes);
}

std::string ReadSoundOfFormat(const std::string& file, const ClipFormat& stated) {
    std::string bytes = ReadSoundBytes(file);
    const VorbisFileFormat read = VorbisFormatOf(bytes);
    if (!read.fault.empty()) throw ContentError(fmt::format("The file is damaged: {}.", read.fault));
    // Frames, channels and sample rate must all agree.
    if (read.format != stated) {
        throw ContentError(
            fmt::format("It holds {}, where the content states {}.", Described(read.format), Described(stated)));
    }
    return bytes;
}

bool WriteWav(const std::string& file, std::span<const float> samples) {
    constexpr int SampleBytes = 2;
    constexpr int FormatChunkSize = 16;
    // What follows the RIFF size field, without the samples: 4 bytes of "WAVE", 8 + 16 of the
    // format chunk and 8 of the data chunk's header.
    constexpr int HeaderSizeAfterRiff = 36;
    constexpr int IntegerPcm = 1;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * SampleBytes);

    std::string bytes = "RIFF";
    AppendLittleEndian(bytes, HeaderSizeAfterRiff + dataSize, 4);
    bytes += "WAVEfmt ";
    AppendLittleEndian(bytes, FormatChunkSize, 4);
    AppendLittleEndian(bytes, IntegerPcm, 2);
    AppendLittleEndian(bytes, MixChannels, 2);
    AppendLittleEndian(bytes, MixRate, 4);
    AppendLittleEndian(bytes, MixRate * MixChannels * SampleBytes, 4);
    AppendLittleEndian(bytes, MixChannels * SampleBytes, 2);
    AppendLittleEndian(bytes, 8 * SampleBytes, 2);
    bytes += "data";
    AppendLittleEndian(bytes, dataSize, 4);
    for (const float sample : samples) {
        // The positive side of a signed integer ends one step earlier, so a sample of 1.0 is
        // written as FullScale - 1 and does not wrap to the lowest value.
        AppendLittleEndian(bytes, static_cast<int>(Clamp(sample * FullScale, -FullScale, FullScale - 1)), SampleBytes);
    }
    return static_cast<bool>(WriteFileAtomically(ToPath(file), bytes));
}

} // namespace Wexmoral
