#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Wexmoral::TwoD {

class SoundSet2D;
struct GameplayMusicSuite2D;

/// The game's baked sound, as docs/sound.md describes it. Each call throws ContentError if its file is missing or
/// damaged. No sound file is read here: each clip's format is the one that the file states.
namespace AudioContent {

std::shared_ptr<const SoundSet2D> Sounds();
/// The same suite at every call, so that one scene's player can take the music over from another's.
std::shared_ptr<const GameplayMusicSuite2D> Suite();
/// The same from a file's text, which `fileName` names in messages; not cached.
std::shared_ptr<const SoundSet2D> ParseSounds(std::string_view fileName, const std::string& text);
std::shared_ptr<const GameplayMusicSuite2D> ParseSuite(std::string_view fileName, const std::string& text);
/// The cue of each language's flag, in the order of `GameLanguage`.
std::vector<AudioClipPtr> FlagClips();

} // namespace AudioContent
} // namespace Wexmoral::TwoD
