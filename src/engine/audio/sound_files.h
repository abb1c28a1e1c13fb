#pragma once

#include <span>

#include "engine/audio/audio_clip.h"

namespace Wexmoral {

/// Reads only the two ends of an Ogg Vorbis file. All zero when it is no mono or stereo one.
ClipFormat ReadVorbisFormat(const std::string& file);

/// The file's interleaved samples. Throws ContentError.
std::vector<std::int16_t> DecodeVorbis(const std::string& file);

/// Writes a recording of the mixer as a 16-bit stereo WAV file. False on failure.
[[nodiscard]] bool WriteWav(const std::string& file, std::span<const float> samples);

} // namespace Wexmoral
