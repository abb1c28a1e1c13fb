#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_format.h"
#include "engine/audio/stream_source.h"
#include "engine/audio/vorbis_memory.h"

namespace Wexmoral {

/// What a clip may ask of memory. The largest of the content's clips, a music stem of 460,800 stereo frames, needs
/// about 170 KB to be decoded: a file that asks for far more, or lasts far longer, is damaged or hostile.
constexpr std::size_t MaxDecoderBytes = std::size_t{8} << 20;
/// The most entries that one codebook of a clip may have. As it readies a codebook, the decoder sets aside 12 bytes an
/// entry on the stack of the thread that opens the stream, outside the budget: 2^16 entries take 768 KB, and a few
/// bytes of a setup header can claim 2^24. Encoders write at most 3^8 = 6,561.
constexpr long MaxCodebookEntries = long{1} << 16;
/// Three minutes at the mix's rate.
constexpr std::size_t MaxClipFrames = std::size_t{3} * 60 * MixRate;

/// Decodes an Ogg Vorbis stream as it is read, on a budget of `MaxDecoderBytes`. Its samples are those of
/// `DecodeVorbisBytes`, also after a seek. Once it has thrown, it only gives its memory back.
class VorbisStream final : public StreamSource {
public:
    /// Reads the headers; the bytes must outlive it. Throws ContentError.
    explicit VorbisStream(std::string_view bytes);
    ~VorbisStream() override;
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int Channels() const { return channels; }
    /// The frames that the stream says it holds, at most `MaxClipFrames`.
    std::size_t StatedFrames() const { return statedFrames; }
    void Seek(int frame) override;
    int Read(std::span<std::int16_t> output) override;
    std::size_t HeldBytes() const override;

private:
    struct File;

    /// Runs a call into the decoder, which it gives up for good if the call throws.
    template <class Call>
    auto Decoding(Call call);

    DecoderMemory memory; ///< first, so that it outlives the decoder
    std::unique_ptr<File> file;
    /// The decoder has thrown part of the way through a call, and its state is not to be touched again.
    bool abandoned = false;
    int channels = 0;
    std::size_t statedFrames = 0;
};

/// An Ogg Vorbis stream's interleaved 16-bit samples, mono or stereo. The decoder may take no more than
/// `MaxDecoderBytes`, and the clip no more than `MaxClipFrames`. Throws ContentError.
std::vector<std::int16_t> DecodeVorbisBytes(std::string_view bytes);

} // namespace Wexmoral
