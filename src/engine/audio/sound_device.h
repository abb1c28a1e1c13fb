#pragma once

#include <cstdint>

namespace Wexmoral {

class Mixer;

/// The platform's default sound output. While it is open, its thread pulls sound from the mixer.
class SoundDevice {
public:
    explicit SoundDevice(Mixer& source);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    /// Closes first. On failure it logs a warning and stays closed.
    bool Open(int wantedBufferFrames);
    bool IsOpen() const { return id != 0; }
    /// What the platform granted.
    int BufferFrames() const { return bufferFrames; }
    /// The open device was unplugged, or there was none and one has appeared.
    bool NeedsReopening() const;

private:
    void Close();

    Mixer& mixer;
    bool driverStarted = false;
    std::uint32_t id = 0;
    int bufferFrames = 0;
    int devicesAtLastTry = 0;
};

} // namespace Wexmoral
