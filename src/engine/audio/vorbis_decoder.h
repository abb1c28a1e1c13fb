#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/audio_format.h"
#include "engine/audio/stream_source.h"
#include "engine/audio/vorbis_memory.h"

namespace Wexmoral {

namespace Vorbis {
struct stb_vorbis;
} // namespace Vorbis

/// What a clip may ask of memory. The largest of the content's clips, a music stem of 460,800 stereo frames, needs
/// about 200 KB to be decoded: a file that asks for far more, or lasts far longer, is damaged or hostile.
constexpr std::size_t MaxDecoderBytes = std::size_t{8} << 20;
/// Three minutes at the mix's rate.
constexpr std::size_t MaxClipFrames = std::size_t{3} * 60 * MixRate;

/// Decodes an Ogg Vorbis stream as it is read, on a budget of `MaxDecoderBytes`. Its samples are those of
/// `DecodeVorbisBytes`, also after a seek.
class VorbisStream final : public StreamSource {
public:
    /// Reads the headers; the bytes must outlive it. Throws ContentError.
    explicit VorbisStream(std::string_view bytes);
    ~VorbisStream() override;
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int Channels() const { return channels; }
    void Seek(int frame) override;
    int Read(std::span<std::int16_t> output) override;
    std::size_t HeldBytes() const override { return sizeof(*this) + memory.Taken(); }

private:
    /// Frames decoded at a time.
    static constexpr int ChunkFrames = 1024;

    DecoderMemory memory; ///< first, so that it outlives the decoder
    Vorbis::stb_vorbis* decoder = nullptr;
    int channels = 0;
    std::array<std::array<float, ChunkFrames>, 2> chunk{};
};

/// An Ogg Vorbis stream's interleaved 16-bit samples, mono or stereo. The decoder may take no more than
/// `MaxDecoderBytes`, and the clip no more than `MaxClipFrames`. Throws ContentError.
std::vector<std::int16_t> DecodeVorbisBytes(std::string_view bytes);

} // namespace Wexmoral
