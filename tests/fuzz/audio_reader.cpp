/*
 * Hands the bytes as JSON text to the two audio suite parsers; a ContentError counts as a refusal,
 * and other exceptions escape.
 */
#include "feel/audio/audio_content.h"
#include "feel/audio/music_suite.h"
#include "feel/audio/sound_set.h"
#include "fuzz/readers.h"

namespace Wexmoral::Fuzz {

void LoadSoundSuite(Engine&, Bytes bytes) {
    Refusing([&] { TwoD::AudioContent::ParseSounds("fuzz.json", std::string(Text(bytes))); });
}

void LoadMusicSuite(Engine&, Bytes bytes) {
    Refusing([&] { TwoD::AudioContent::ParseSuite("fuzz.json", std::string(Text(bytes))); });
}

} // namespace Wexmoral::Fuzz
