#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/audio_format.h"

namespace Wexmoral {

/// What a clip may ask of memory. The largest of the content's clips, a music stem of 460,800 stereo frames, needs
/// about 200 KB to be decoded: a file that asks for far more, or lasts far longer, is damaged or hostile.
constexpr std::size_t MaxDecoderBytes = std::size_t{8} << 20;
/// Three minutes at the mix's rate.
constexpr std::size_t MaxClipFrames = std::size_t{3} * 60 * MixRate;

/// An Ogg Vorbis stream's interleaved 16-bit samples, mono or stereo. The decoder may take no more than
/// `MaxDecoderBytes`, and the clip no more than `MaxClipFrames`. Throws ContentError.
std::vector<std::int16_t> DecodeVorbisBytes(std::string_view bytes);

} // namespace Wexmoral
