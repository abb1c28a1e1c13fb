#include "engine/audio/vorbis_decoder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// What the decoder includes, included here first so that none of it lands in its namespace below.
#include <assert.h>
#include <limits.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>
#ifdef _WIN32
#include <malloc.h>
#else
#include <alloca.h>
#endif

#include <fmt/core.h>

#include "engine/audio/ogg_pages.h"
#include "engine/audio/vorbis_memory.h"
#include "engine/base/byte_order.h"
#include "engine/content/content.h"

// The game's own build of the decoder, in a namespace of its own so that nothing clashes with the library's build,
// and on the budget of its own `malloc`, `realloc` and `free`. That budget and the walks of its headers below were
// checked against stb_vorbis v1.22, as Debian's libstb-dev 0.0~git20220908 ships it: cmake/stb_headers.cmake stops
// the build on any other.
namespace Wexmoral::Vorbis {

#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#pragma clang diagnostic ignored "-Wunused-parameter"
#pragma clang diagnostic ignored "-Wunused-variable"
#pragma clang diagnostic ignored "-Wsign-compare"
#pragma clang diagnostic ignored "-Wimplicit-fallthrough"
#pragma clang diagnostic ignored "-Wmissing-field-initializers"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wshadow"
#endif
// Its functions have C linkage whatever the namespace: under names of their own they stand in for none of the
// library's, which it calls itself.
#define stb_vorbis_close wexmoral_stb_vorbis_close
#define stb_vorbis_decode_filename wexmoral_stb_vorbis_decode_filename
#define stb_vorbis_decode_frame_pushdata wexmoral_stb_vorbis_decode_frame_pushdata
#define stb_vorbis_decode_memory wexmoral_stb_vorbis_decode_memory
#define stb_vorbis_flush_pushdata wexmoral_stb_vorbis_flush_pushdata
#define stb_vorbis_get_comment wexmoral_stb_vorbis_get_comment
#define stb_vorbis_get_error wexmoral_stb_vorbis_get_error
#define stb_vorbis_get_file_offset wexmoral_stb_vorbis_get_file_offset
#define stb_vorbis_get_frame_float wexmoral_stb_vorbis_get_frame_float
#define stb_vorbis_get_frame_short wexmoral_stb_vorbis_get_frame_short
#define stb_vorbis_get_frame_short_interleaved wexmoral_stb_vorbis_get_frame_short_interleaved
#define stb_vorbis_get_info wexmoral_stb_vorbis_get_info
#define stb_vorbis_get_sample_offset wexmoral_stb_vorbis_get_sample_offset
#define stb_vorbis_get_samples_float wexmoral_stb_vorbis_get_samples_float
#define stb_vorbis_get_samples_float_interleaved wexmoral_stb_vorbis_get_samples_float_interleaved
#define stb_vorbis_get_samples_short wexmoral_stb_vorbis_get_samples_short
#define stb_vorbis_get_samples_short_interleaved wexmoral_stb_vorbis_get_samples_short_interleaved
#define stb_vorbis_open_file wexmoral_stb_vorbis_open_file
#define stb_vorbis_open_file_section wexmoral_stb_vorbis_open_file_section
#define stb_vorbis_open_filename wexmoral_stb_vorbis_open_filename
#define stb_vorbis_open_memory wexmoral_stb_vorbis_open_memory
#define stb_vorbis_open_pushdata wexmoral_stb_vorbis_open_pushdata
#define stb_vorbis_seek wexmoral_stb_vorbis_seek
#define stb_vorbis_seek_frame wexmoral_stb_vorbis_seek_frame
#define stb_vorbis_seek_start wexmoral_stb_vorbis_seek_start
#define stb_vorbis_stream_length_in_samples wexmoral_stb_vorbis_stream_length_in_samples
#define stb_vorbis_stream_length_in_seconds wexmoral_stb_vorbis_stream_length_in_seconds
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_MAX_CHANNELS 2
#include <stb_vorbis.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

} // namespace Wexmoral::Vorbis

namespace Wexmoral {
namespace {

/// The decoder keeps one table of page checksums for all its decodings, which each opening writes afresh and a seek
/// reads. The loader's threads and the streams' take turns at those two; reading samples does not touch it.
std::mutex& ChecksumTableTurn() {
    static std::mutex turn;
    return turn;
}

/// The frames that a stream says it holds: the granule position of its last page, which a packaged clip's bake sets
/// exactly. Only the samples' reservation trusts it, as far as a clip may be long: a vector that grew as it went
/// would hold up to twice a clip's samples for as long as the clip is kept, a music bank's 30 MB among them.
std::size_t StatedFrames(std::string_view stream) {
    // The signature and version 0.
    constexpr std::string_view PageStart{"OggS\0", OggPage::VersionOffset + 1};
    const std::size_t page = stream.rfind(PageStart);
    if (page == std::string_view::npos || stream.size() - page < OggPage::GranuleOffset + OggPage::FieldSize) return 0;
    return std::min<std::size_t>(ReadLittleEndian(stream.substr(page + OggPage::GranuleOffset, OggPage::FieldSize)),
                                 MaxClipFrames);
}

/// A decoded sample as 16 bits, rounded just as the decoder's own conversion does (through the bits of a float with
/// a magic number added), but held first to where that cannot overflow.
std::int16_t ToSample(float value) {
    constexpr float Bound = 2;
    constexpr float Magic = 1.5f * (1 << 8) + 0.5f / (1 << 15);
    constexpr std::int32_t Addend = ((150 - 15) << 23) + (1 << 22);
    if (std::isnan(value)) value = 0;
    const auto bits = std::bit_cast<std::int32_t>(std::clamp(value, -Bound, Bound) + Magic);
    return static_cast<std::int16_t>(std::clamp(bits - Addend, -32768, 32767));
}

/// A segment that the packet goes on after.
constexpr std::size_t FullSegment = 255;
// The comment header: its type and "vorbis", then the vendor's length and text, the count of comments and each with
// its length.
constexpr std::size_t CommentFieldsOffset = 7;
constexpr std::size_t LengthSize = 4;
constexpr std::uint32_t CodebookSync = 0x564342;
constexpr std::uint32_t MaxCodewordLength = 32;
/// A table's least value and step, before the bits of each value.
constexpr std::uint64_t TableFraming = 64;

/// A packet of the stream from its first (0), joined across pages, as the decoder reads it; nothing when the stream
/// ends before it starts. Where the file ends inside a page's segments, the decoder reads zeros for the rest of them,
/// and where the pages end inside the packet, it ends there.
std::optional<std::string> Packet(std::string_view bytes, int wanted) {
    const auto byteAt = [bytes](std::size_t at) { return at < bytes.size() ? bytes[at] : '\0'; };
    std::string packet;
    int packets = 0;
    bool started = false;
    for (std::size_t page = 0;
         page + OggPage::HeaderSize <= bytes.size() && bytes.substr(page).starts_with(OggPage::Signature);) {
        const std::size_t segments = static_cast<std::uint8_t>(bytes[page + OggPage::SegmentCountOffset]);
        std::size_t body = page + OggPage::HeaderSize + segments;
        // The decoder refuses a page whose table of segments is cut off.
        if (body > bytes.size()) break;
        for (std::size_t i = 0; i < segments; ++i) {
            const std::size_t length = static_cast<std::uint8_t>(bytes[page + OggPage::HeaderSize + i]);
            if (packets == wanted) {
                started = true;
                for (std::size_t at = body; at < body + length; ++at) packet += byteAt(at);
            }
            body += length;
            if (length < FullSegment && packets++ == wanted) return packet;
        }
        page = body;
    }
    if (started) return packet;
    return std::nullopt;
}

/// Reads a packet's bits as Vorbis packs them, from the lowest of each byte.
class BitReader {
public:
    explicit BitReader(std::string_view packetBytes) : bytes(packetBytes) {}

    /// Nothing once the packet has ended.
    std::optional<std::uint32_t> Read(int count) {
        if (count > 32 || position + count > bytes.size() * 8) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++position) {
            value |= std::uint32_t{(static_cast<std::uint8_t>(bytes[position / 8]) >> position % 8) & 1u} << i;
        }
        return value;
    }
    bool Skip(std::uint64_t count) {
        if (count > bytes.size() * std::uint64_t{8} - position) return false;
        position += count;
        return true;
    }

private:
    std::string_view bytes;
    std::uint64_t position = 0;
};

/// The bits that a count below `limit` is written in.
int BitsFor(std::uint32_t limit) {
    return static_cast<int>(std::bit_width(limit));
}

/// Where the decoder's arithmetic on a codebook's table would overflow, which it does for some sizes that no encoder
/// writes.
constexpr std::int64_t Overflows = -2;
/// Where the decoder refuses the table by itself.
constexpr std::int64_t Refused = -1;

/// The number of values in a codebook's table, worked out as the decoder does: for type 1 the side of a lattice of
/// the entries, found through powers that it converts to int; for type 2, entries times dimensions in int.
std::int64_t TableValues(std::uint32_t type, std::uint32_t entries, std::uint32_t dimensions) {
    constexpr double Past = 2147483648.0; // 2^31, the first that no int holds
    if (type == 2) {
        const std::uint64_t product = std::uint64_t{entries} * dimensions;
        return product < static_cast<std::uint64_t>(Past) ? static_cast<std::int64_t>(product) : Overflows;
    }
    const float root = std::floor(
        std::exp(static_cast<float>(std::log(static_cast<float>(entries))) / static_cast<float>(dimensions)));
    if (!(root < Past)) return Overflows;
    auto side = static_cast<std::int64_t>(root);
    const auto power = [dimensions](std::int64_t base) { return std::pow(static_cast<float>(base), dimensions); };
    if (!(power(side + 1) < Past)) return Overflows;
    if (std::floor(power(side + 1)) <= entries) ++side;
    if (power(side + 1) <= entries) return Refused;
    if (!(power(side) < Past)) return Overflows;
    return std::floor(power(side)) > entries ? Refused : side;
}

/// Walks the setup header's codebooks as the decoder will, to find a table whose size it would overflow on before it
/// works it out. Where the decoder refuses a codebook, or the packet ends (after which the decoder reads zeros, which
/// end its walk too), what follows is never reached.
bool CodebooksFit(std::string_view bytes) {
    const std::optional<std::string> packet = Packet(bytes, 2);
    if (!packet || packet->size() < CommentFieldsOffset) return true;
    BitReader bits(std::string_view(*packet).substr(CommentFieldsOffset));
    const std::optional<std::uint32_t> count = bits.Read(8);
    if (!count) return true;
    for (std::uint32_t book = 0; book <= *count; ++book) {
        const auto sync = bits.Read(24), dimensions = bits.Read(16), entries = bits.Read(24), ordered = bits.Read(1);
        if (!sync || !dimensions || !entries || !ordered || *sync != CodebookSync ||
            (*dimensions == 0 && *entries != 0))
            return true;
        if (*ordered) {
            const std::optional<std::uint32_t> first = bits.Read(5);
            if (!first) return true;
            for (std::uint32_t entry = 0, length = *first + 1; entry < *entries; ++length) {
                const std::optional<std::uint32_t> run = bits.Read(BitsFor(*entries - entry));
                if (!run || length >= MaxCodewordLength || *run > *entries - entry) return true;
                entry += *run;
            }
        } else {
            const std::optional<std::uint32_t> sparse = bits.Read(1);
            if (!sparse) return true;
            for (std::uint32_t entry = 0; entry < *entries; ++entry) {
                const std::optional<std::uint32_t> present = *sparse ? bits.Read(1) : 1u;
                if (!present) return true;
                if (!*present) continue;
                const std::optional<std::uint32_t> length = bits.Read(5);
                if (!length || *length + 1 == MaxCodewordLength) return true;
            }
        }
        const std::optional<std::uint32_t> type = bits.Read(4);
        if (!type || *type > 2) return true;
        if (*type == 0) continue;
        const std::int64_t values = TableValues(*type, *entries, *dimensions);
        if (values == Overflows) return false;
        const bool framed = bits.Skip(TableFraming);
        const std::optional<std::uint32_t> valueBits = bits.Read(4);
        if (!framed || !valueBits || !bits.Skip(1) || values <= 0 ||
            !bits.Skip(static_cast<std::uint64_t>(values) * (*valueBits + 1)))
            return true;
    }
    return true;
}

/// The decoder takes the comments' lengths and count as they stand, and sets memory aside for them before it finds
/// that the header is shorter; when that fails, it frees what it never set. Each must fit in the header.
bool CommentsFit(std::string_view bytes) {
    const std::optional<std::string> packet = Packet(bytes, 1);
    if (!packet) return false;
    std::string_view rest = *packet;
    if (rest.size() < CommentFieldsOffset) return false;
    rest.remove_prefix(CommentFieldsOffset);
    const auto take = [&rest](std::size_t length) {
        if (length > rest.size()) return false;
        rest.remove_prefix(length);
        return true;
    };
    const auto takeText = [&] {
        if (rest.size() < LengthSize) return false;
        const std::uint32_t length = ReadLittleEndian(rest.substr(0, LengthSize));
        return take(LengthSize) && take(length);
    };
    if (!takeText() || rest.size() < LengthSize) return false;
    const std::uint32_t comments = ReadLittleEndian(rest.substr(0, LengthSize));
    take(LengthSize);
    for (std::uint32_t i = 0; i < comments; ++i) {
        if (!takeText()) return false;
    }
    return true;
}

} // namespace

VorbisStream::VorbisStream(std::string_view bytes) : memory(MaxDecoderBytes) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw ContentError("The file is too large.");
    if (!CommentsFit(bytes)) throw ContentError("The file is missing or damaged: its comments run past their header.");
    if (!CodebooksFit(bytes)) throw ContentError("The file is damaged: a codebook's table is of no size that fits.");
    const DecoderMemory::Use use(memory);
    int error = 0;
    {
        const std::scoped_lock turn(ChecksumTableTurn());
        decoder = Vorbis::stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                 static_cast<int>(bytes.size()), &error, nullptr);
    }
    if (!decoder) {
        throw ContentError(error == Vorbis::VORBIS_outofmem
                               ? fmt::format("The file asks for more than {} bytes to be decoded.", MaxDecoderBytes)
                               : "The file is missing or damaged.");
    }
    channels = Vorbis::stb_vorbis_get_info(decoder).channels;
    if (channels != 1 && channels != 2) {
        Vorbis::stb_vorbis_close(std::exchange(decoder, nullptr));
        throw ContentError("The file is neither mono nor stereo.");
    }
}

VorbisStream::~VorbisStream() {
    const DecoderMemory::Use use(memory);
    if (decoder) Vorbis::stb_vorbis_close(decoder);
}

void VorbisStream::Seek(int frame) {
    const DecoderMemory::Use use(memory);
    bool sought = false;
    if (frame <= 0) {
        sought = Vorbis::stb_vorbis_seek_start(decoder) != 0;
    } else {
        const std::scoped_lock turn(ChecksumTableTurn());
        sought = Vorbis::stb_vorbis_seek(decoder, static_cast<unsigned>(frame)) != 0;
    }
    if (!sought) throw ContentError(fmt::format("The file cannot be read from its frame {}.", frame));
}

// As floats, which become 16-bit samples here: the decoder's own conversion overflows on the wild values of a damaged
// stream.
int VorbisStream::Read(std::span<std::int16_t> output) {
    const DecoderMemory::Use use(memory);
    const int wanted = static_cast<int>(output.size()) / channels;
    std::array<float*, 2> buffers{chunk[0].data(), chunk[1].data()};
    int read = 0;
    while (read < wanted) {
        const int frames = Vorbis::stb_vorbis_get_samples_float(decoder, channels, buffers.data(),
                                                                std::min(wanted - read, ChunkFrames));
        if (frames == 0) break;
        for (int frame = 0; frame < frames; ++frame) {
            for (int channel = 0; channel < channels; ++channel) {
                output[static_cast<std::size_t>(read + frame) * channels + channel] = ToSample(chunk[channel][frame]);
            }
        }
        read += frames;
    }
    return read;
}

std::vector<std::int16_t> DecodeVorbisBytes(std::string_view bytes) {
    VorbisStream stream(bytes);
    const int channels = stream.Channels();
    std::vector<std::int16_t> samples;
    samples.reserve(StatedFrames(bytes) * channels);
    std::array<std::int16_t, 2 * 1024> chunk{};
    while (const int frames = stream.Read(std::span(chunk).first(chunk.size() / 2 * channels))) {
        if (samples.size() / channels + frames > MaxClipFrames)
            throw ContentError(fmt::format("The clip is longer than {} frames.", MaxClipFrames));
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + frames * channels);
    }
    return samples;
}

} // namespace Wexmoral
