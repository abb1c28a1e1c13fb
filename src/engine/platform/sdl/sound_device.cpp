#include "engine/audio/sound_device.h"

#include <string_view>

#include <SDL.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "engine/audio/mixer.h"
#include "engine/base/log.h"

namespace Wexmoral {
namespace {

void FillBuffer(void* mixer, Uint8* buffer, int bytes) {
    static_cast<Mixer*>(mixer)->Mix({reinterpret_cast<float*>(buffer), bytes / sizeof(float)});
}

#if defined(__linux__)
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

/// The ALSA library writes each step of a failed open to standard error: on a machine without a sound card that is
/// eight lines of its configuration's evaluation, where SDL's error already says what failed and the warning below
/// says it once. Its handler is set in the copy that SDL loaded, so nothing is loaded for it.
void SilenceAlsaLibrary() {
#if defined(__linux__)
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::string_view(driver) != "alsa") return;
    // Left open, so that the handler stays set while SDL closes and opens the library again.
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return;
    using SetErrorHandler = int(decltype(&IgnoreAlsaError));
    if (auto* set = reinterpret_cast<SetErrorHandler*>(dlsym(library, "snd_lib_error_set_handler")))
        set(IgnoreAlsaError);
#endif
}

} // namespace

SoundDevice::SoundDevice(Mixer& source) : mixer(source) {}

SoundDevice::~SoundDevice() {
    Close();
    if (driverStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundDevice::Open(int wantedBufferFrames) {
    Close();
    if (!driverStarted && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        driverStarted = true;
        SilenceAlsaLibrary();
    }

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
