#include "engine/audio/sound_files.h"

#include <fstream>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/audio/audio_format.h"
#include "engine/content/content.h"
#include "engine/math/scalar.h"
#include "engine/platform/files.h"

namespace Wexmoral {
namespace {

// A stream's first page holds only the identification header, so its fields lie at fixed offsets.
constexpr std::string_view VorbisSignature = "\x01vorbis";
constexpr std::size_t SignatureOffset = 28;
constexpr std::size_t ChannelsOffset = 39;
constexpr std::size_t SampleRateOffset = 40;
constexpr std::size_t FirstPageSize = 58;

// The granule position of the last page is the stream's length.
constexpr std::string_view PageSignature{"OggS\0", 5};
constexpr std::size_t PageFlagsOffset = 5;
constexpr std::size_t GranuleOffset = 6;
constexpr std::size_t PageHeaderSize = 27;
constexpr char EndOfStreamFlag = 4;
constexpr std::streamoff MaxPageSize = 65307;

int ReadLittleEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) value |= std::uint32_t{static_cast<std::uint8_t>(bytes[i])} << 8 * i;
    return static_cast<int>(value);
}

void AppendLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> 8 * i);
}

std::string ReadRange(std::ifstream& stream, std::streamoff offset, std::streamoff size) {
    std::string bytes(size, '\0');
    stream.seekg(offset).read(bytes.data(), size);
    return bytes;
}

int StreamLength(std::string_view tail) {
    const std::size_t page = tail.rfind(PageSignature, tail.size() - PageHeaderSize);
    if (page == std::string_view::npos || !(tail[page + PageFlagsOffset] & EndOfStreamFlag)) return 0;
    return ReadLittleEndian(tail.substr(page + GranuleOffset, 4));
}

} // namespace

ClipFormat ReadVorbisFormat(const std::string& file) {
    std::ifstream stream(ToPath(file), std::ios::binary | std::ios::ate);
    const std::streamoff size = stream.tellg();
    if (size < std::streamoff{FirstPageSize}) return {};

    const std::string head = ReadRange(stream, 0, FirstPageSize);
    const std::streamoff tailSize = std::min(size, MaxPageSize);
    const ClipFormat format{.frames = StreamLength(ReadRange(stream, size - tailSize, tailSize)),
                            .channels = head[ChannelsOffset],
                            .sampleRate = ReadLittleEndian(head.substr(SampleRateOffset, 4))};
    const bool usable = head.substr(SignatureOffset).starts_with(VorbisSignature) && format.frames > 0 &&
                        (format.channels == 1 || format.channels == 2) && format.sampleRate > 0;
    return usable ? format : ClipFormat{};
}

std::vector<std::int16_t> DecodeVorbis(const std::string& file) {
    const std::string bytes = ReadWholeFile(ToPath(file), Content::LargestFileOfKind(file)).value_or("");
    int channels = 0;
    int sampleRate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &channels, &sampleRate, &decoded);
    if (frames < 0) throw ContentError("The file is missing or damaged.");
    const std::unique_ptr<short, decltype(&std::free)> owner(decoded, &std::free);
    return {decoded, decoded + static_cast<std::size_t>(frames) * channels};
}

bool WriteWav(const std::string& file, std::span<const float> samples) {
    constexpr int SampleBytes = 2;
    constexpr int FormatChunkSize = 16;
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
        AppendLittleEndian(bytes, static_cast<int>(Clamp(sample * FullScale, -FullScale, FullScale - 1)), SampleBytes);
    }
    return WriteFileAtomically(ToPath(file), bytes);
}

} // namespace Wexmoral
