#pragma once

#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace Wexmoral {

/// What the two ends of an Ogg Vorbis file tell of it.
struct VorbisFileFormat {
    ClipFormat format; ///< all zero when it is no mono or stereo one
    /// Why it is not, for a message: "it is cut short", ...; empty when it is. Its own text, so that a reason made
    /// from the system's error outlives the read.
    std::string fault;
};

/// Reads only the two ends of an Ogg Vorbis file.
VorbisFileFormat ReadVorbisFormat(const std::string& file);

/// The compressed bytes of a sound file, as every sound is read. Throws ContentError.
std::string ReadSoundBytes(const std::string& file);

/// The file's interleaved samples. Throws ContentError.
std::vector<std::int16_t> DecodeVorbis(const std::string& file);

/// Writes a recording of the mixer as a 16-bit stereo WAV file. False on failure.
[[nodiscard]] bool WriteWav(const std::string& file, std::span<const float> samples);

} // namespace Wexmoral
