/*
 * Passes a value on to the audio system when the name matches musicCutoff.
 */
#include "engine/audio/mixer_parameters.h"

#include "engine/audio/audio.h"

namespace Wexmoral {

bool MixerParameters::Set(std::string_view name, float value) const {
    if (name != musicCutoff) return false;
    Audio::Get().SetMusicCutoffHz(value);
    return true;
}

} // namespace Wexmoral
