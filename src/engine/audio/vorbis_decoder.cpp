#include "engine/audio/vorbis_decoder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include <fmt/core.h>
// Without the library's callbacks for C's files, which the game never decodes from.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "engine/content/content.h"

namespace Wexmoral {
namespace {

/// The clip's bytes as the decoder reads them, from memory.
struct ByteSource {
    std::string_view bytes;
    std::size_t at = 0;
};

std::size_t ReadBytes(void* into, std::size_t size, std::size_t count, void* source) {
    auto& from = *static_cast<ByteSource*>(source);
    if (size == 0) return 0;
    const std::size_t taken = std::min(count, (from.bytes.size() - from.at) / size);
    std::memcpy(into, from.bytes.data() + from.at, taken * size);
    from.at += taken * size;
    return taken;
}

int SeekBytes(void* source, ogg_int64_t offset, int whence) {
    auto& from = *static_cast<ByteSource*>(source);
    const auto size = static_cast<ogg_int64_t>(from.bytes.size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(from.at);
    if (whence == SEEK_END) base = size;
    if (offset < -base || offset > size - base) return -1;
    from.at = static_cast<std::size_t>(base + offset);
    return 0;
}

long TellBytes(void* source) {
    return static_cast<long>(static_cast<ByteSource*>(source)->at);
}

// Nothing to close: the bytes are the caller's.
constexpr ov_callbacks FromMemory{
    .read_func = ReadBytes, .seek_func = SeekBytes, .close_func = nullptr, .tell_func = TellBytes};

/// Why the decoder refused the stream, as a clause of a message.
std::string_view StreamFault(long code) {
    switch (code) {
        case OV_HOLE: return "a part of its stream is missing or out of place";
        case OV_ENOTVORBIS: return "it is not Ogg Vorbis";
        case OV_EVERSION: return "it is of a version of Vorbis that no decoder reads";
        default: return "it is damaged";
    }
}

/// A decoded sample as 16 bits, rounded half to even; a damaged stream's wild values are held to full scale.
std::int16_t ToSample(float value) {
    constexpr float FullScale = 32768;
    if (std::isnan(value)) return 0;
    return static_cast<std::int16_t>(std::lrint(std::clamp(value * FullScale, -FullScale, FullScale - 1)));
}

/// The stream's setup header, its third packet, joined across pages as the decoder joins them; empty where the stream
/// ends before it, which the decoder refuses by itself.
std::string SetupHeader(std::string_view bytes) {
    constexpr int SetupPacket = 2;
    constexpr std::size_t Piece = 4096;
    constexpr std::string_view Identification = "\x01vorbis";
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    ogg_stream_state stream;
    bool found = false;
    int packets = 0;
    std::string setup;
    for (std::size_t at = 0; packets <= SetupPacket && at < bytes.size();) {
        const std::size_t size = std::min(Piece, bytes.size() - at);
        std::memcpy(ogg_sync_buffer(&sync, static_cast<long>(size)), bytes.data() + at, size);
        ogg_sync_wrote(&sync, static_cast<long>(size));
        at += size;
        ogg_page page;
        while (packets <= SetupPacket && ogg_sync_pageout(&sync, &page) == 1) {
            // The Vorbis stream among any others that begin before it, as the decoder picks it.
            if (!found) {
                const std::string_view body(reinterpret_cast<const char*>(page.body), page.body_len);
                if (!ogg_page_bos(&page) || !body.starts_with(Identification)) continue;
                ogg_stream_init(&stream, ogg_page_serialno(&page));
                found = true;
            }
            if (ogg_stream_pagein(&stream, &page) != 0) continue;
            ogg_packet packet;
            while (packets <= SetupPacket && ogg_stream_packetout(&stream, &packet) == 1) {
                if (packets++ == SetupPacket) setup.assign(reinterpret_cast<const char*>(packet.packet), packet.bytes);
            }
        }
    }
    if (found) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return setup;
}

/// The side of the largest lattice of `dimensions` that has no more points than `entries`: the values of a codebook
/// whose table is of type 1.
long LatticeSide(long entries, long dimensions) {
    if (entries < 1) return 0;
    const auto fits = [&](long side) {
        long points = 1;
        for (long dimension = 0; dimension < dimensions; ++dimension) {
            if (points > entries / side) return false;
            points *= side;
        }
        return true;
    };
    long side =
        std::max(1L, std::lround(std::pow(static_cast<double>(entries), 1.0 / static_cast<double>(dimensions))));
    while (side > 1 && !fits(side)) --side;
    while (fits(side + 1)) ++side;
    return side;
}

/// The most entries of any codebook of the setup header, read as the decoder reads its codebooks. Where the header
/// holds what the decoder refuses, or ends, the decoder refuses the file before it readies any codebook, and the walk
/// stops there.
long LargestCodebook(std::string setup) {
    constexpr std::size_t PacketHeader = 7; // its type and "vorbis"
    constexpr long CodebookSync = 0x564342;
    constexpr long LongestCodeword = 32;
    constexpr int MostEntryBits = 24;
    if (setup.size() < PacketHeader || setup.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return 0;
    oggpack_buffer bits;
    oggpack_readinit(&bits, reinterpret_cast<unsigned char*>(setup.data()), static_cast<int>(setup.size()));
    oggpack_adv(&bits, PacketHeader * 8);
    const auto bitsLeft = [&bits] { return (bits.storage - oggpack_bytes(&bits)) * 8; };
    const long books = oggpack_read(&bits, 8) + 1;
    long largest = 0;
    for (long book = 0; book < books; ++book) {
        if (oggpack_read(&bits, 24) != CodebookSync) break;
        const long dimensions = oggpack_read(&bits, 16);
        const long entries = oggpack_read(&bits, 24);
        if (entries < 0 || std::bit_width(static_cast<unsigned long>(dimensions)) +
                                   std::bit_width(static_cast<unsigned long>(entries)) >
                               MostEntryBits)
            break;
        largest = std::max(largest, entries);
        // The rest of a codebook this large is never read.
        if (entries > MaxCodebookEntries) break;

        // The length of each entry's codeword: in runs of entries of one length, or one by one.
        const long ordered = oggpack_read(&bits, 1);
        if (ordered == 1) {
            long length = oggpack_read(&bits, 5) + 1;
            if (length == 0) break;
            long entry = 0;
            for (; entry < entries; ++length) {
                const long run = oggpack_read(&bits, std::bit_width(static_cast<unsigned long>(entries - entry)));
                if (run < 0 || length > LongestCodeword || run > entries - entry ||
                    (run > 0 && (run - 1) >> (length - 1) > 1))
                    break;
                entry += run;
            }
            if (entry < entries) break;
        } else if (ordered == 0) {
            const long sparse = oggpack_read(&bits, 1);
            if (sparse < 0 || entries * (sparse == 1 ? 1 : 5) > bitsLeft()) break;
            bool ended = false;
            for (long entry = 0; entry < entries && !ended; ++entry) {
                if (sparse == 1 && oggpack_read(&bits, 1) != 1) continue;
                ended = oggpack_read(&bits, 5) < 0;
            }
            if (ended) break;
        } else {
            break;
        }

        // A table of values, whose bits the next codebook follows.
        const long type = oggpack_read(&bits, 4);
        if (type == 0) continue;
        if (type != 1 && type != 2) break;
        oggpack_adv(&bits, 32 + 32); // the least value and the step
        const long valueBits = oggpack_read(&bits, 4) + 1;
        if (oggpack_read(&bits, 1) < 0) break;
        const long values = type == 1 ? (dimensions == 0 ? 0 : LatticeSide(entries, dimensions)) : entries * dimensions;
        if (values * valueBits > bitsLeft()) break;
        oggpack_adv(&bits, static_cast<int>(values * valueBits));
    }
    return largest;
}

} // namespace

struct VorbisStream::File {
    ByteSource source;
    OggVorbis_File vorbis{};
};

// Everything that the decoder holds is memory of its own budget, which goes with the stream: it is never asked to
// clear up, so that a decoding that was given up midway is never touched again.
template <class Call>
auto VorbisStream::Decoding(Call call) {
    if (abandoned) throw ContentError("The file could not be decoded.");
    const DecoderMemory::Use use(memory);
    try {
        return call(&file->vorbis);
    } catch (...) {
        abandoned = true;
        throw;
    }
}

VorbisStream::VorbisStream(std::string_view bytes) : memory(MaxDecoderBytes), file(std::make_unique<File>()) {
    // The decoder tells its place in the bytes as a long.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw ContentError("The file is too large.");
    file->source.bytes = bytes;
    const long largestCodebook = Decoding([&](OggVorbis_File*) { return LargestCodebook(SetupHeader(bytes)); });
    if (largestCodebook > MaxCodebookEntries) {
        throw ContentError(
            fmt::format("The file cannot be decoded: a codebook of {} entries is larger than any that "
                        "an encoder writes (at most {}).",
                        largestCodebook, MaxCodebookEntries));
    }
    const int opened = Decoding(
        [this](OggVorbis_File* vorbis) { return ov_open_callbacks(&file->source, vorbis, nullptr, 0, FromMemory); });
    if (opened != 0) {
        abandoned = true;
        throw ContentError(fmt::format("The file cannot be decoded: {}.", StreamFault(opened)));
    }
    // A second stream chained after the first could change the channels midway.
    if (ov_streams(&file->vorbis) != 1) throw ContentError("The file holds more than one stream.");
    channels = ov_info(&file->vorbis, -1)->channels;
    if (channels != 1 && channels != 2) throw ContentError("The file is neither mono nor stereo.");
    statedFrames = static_cast<std::size_t>(
        std::clamp<ogg_int64_t>(ov_pcm_total(&file->vorbis, -1), 0, static_cast<ogg_int64_t>(MaxClipFrames)));
}

VorbisStream::~VorbisStream() = default;

std::size_t VorbisStream::HeldBytes() const {
    return sizeof(*this) + sizeof(File) + memory.Taken();
}

void VorbisStream::Seek(int frame) {
    const int sought = Decoding([frame](OggVorbis_File* vorbis) { return ov_pcm_seek(vorbis, std::max(frame, 0)); });
    if (sought != 0) {
        throw ContentError(fmt::format("The file cannot be read from its frame {}: {}.", frame, StreamFault(sought)));
    }
}

int VorbisStream::Read(std::span<std::int16_t> output) {
    const int wanted = static_cast<int>(output.size()) / channels;
    int read = 0;
    while (read < wanted) {
        float** decoded = nullptr;
        const long frames = Decoding([&](OggVorbis_File* vorbis) {
            int link = 0;
            return ov_read_float(vorbis, &decoded, wanted - read, &link);
        });
        if (frames == 0) break;
        if (frames < 0 || frames > wanted - read)
            throw ContentError(fmt::format("The file cannot be decoded: {}.", StreamFault(frames)));
        for (int frame = 0; frame < frames; ++frame) {
            for (int channel = 0; channel < channels; ++channel) {
                output[static_cast<std::size_t>(read + frame) * channels + channel] = ToSample(decoded[channel][frame]);
            }
        }
        read += static_cast<int>(frames);
    }
    return read;
}

std::vector<std::int16_t> DecodeVorbisBytes(std::string_view bytes) {
    VorbisStream stream(bytes);
    const int channels = stream.Channels();
    std::vector<std::int16_t> samples;
    // Only the reservation trusts the stated length, as far as a clip may be long: a vector that grew as it went
    // would hold up to twice a clip's samples for as long as the clip is kept.
    samples.reserve(stream.StatedFrames() * channels);
    std::array<std::int16_t, 2 * 1024> chunk{};
    while (const int frames = stream.Read(std::span(chunk).first(chunk.size() / 2 * channels))) {
        if (samples.size() / channels + frames > MaxClipFrames)
            throw ContentError(fmt::format("The clip is longer than {} frames.", MaxClipFrames));
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + frames * channels);
    }
    return samples;
}

} // namespace Wexmoral
