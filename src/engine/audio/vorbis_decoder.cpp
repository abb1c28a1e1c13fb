#include "engine/audio/vorbis_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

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
