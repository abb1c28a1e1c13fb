#include "engine/audio/sound_device.h"

#include <SDL.h>

#include "engine/audio/mixer.h"
#include "engine/base/log.h"

namespace Wexmoral {
namespace {

void FillBuffer(void* mixer, Uint8* buffer, int bytes) {
    static_cast<Mixer*>(mixer)->Mix({reinterpret_cast<float*>(buffer), bytes / sizeof(float)});
}

} // namespace

SoundDevice::SoundDevice(Mixer& source) : mixer(source) {}

SoundDevice::~SoundDevice() {
    Close();
    if (driverStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundDevice::Open(int wantedBufferFrames) {
    Close();
    driverStarted = driverStarted || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;

    const SDL_AudioSpec wanted{.freq = MixRate,
                               .format = AUDIO_F32SYS,
                               .channels = MixChannels,
                               .samples = static_cast<Uint16>(wantedBufferFrames),
                               .callback = FillBuffer,
                               .userdata = &mixer};
    SDL_AudioSpec granted{};
    if (driverStarted) {
        devicesAtLastTry = SDL_GetNumAudioDevices(0);
        id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &granted, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    }
    if (!IsOpen()) {
        Log::Warning("[Audio] No sound device; playing on in silence. {}", SDL_GetError());
        return false;
    }
    bufferFrames = granted.samples;
    SDL_PauseAudioDevice(id, 0);
    return true;
}

bool SoundDevice::NeedsReopening() const {
    if (IsOpen()) return SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_STOPPED;
    return driverStarted && SDL_GetNumAudioDevices(0) != devicesAtLastTry;
}

void SoundDevice::Close() {
    if (IsOpen()) SDL_CloseAudioDevice(id);
    id = 0;
}

} // namespace Wexmoral
