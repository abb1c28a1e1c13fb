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

/// Of an Ogg Vorbis file's bytes: its first page's header, and its last page's position.
VorbisFileFormat VorbisFormatOf(std::string_view bytes);

/// The compressed bytes of a sound file, as every sound is read. Throws ContentError.
std::string ReadSoundBytes(const std::string& file);
/// The same, refused unless they hold the format that the content states for them: a statement that is stale or
/// lies is found where the clip is read, not by the voices that would play it. Throws ContentError.
std::string ReadSoundOfFormat(const std::string& file, const ClipFormat& stated);

/// Writes a recording of the mixer as a 16-bit stereo WAV file. False on failure.
[[nodiscard]] bool WriteWav(const std::string& file, std::span<const float> samples);

} // namespace Wexmoral
