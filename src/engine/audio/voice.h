#pragma once

#include <array>
#include <atomic>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_format.h"

namespace Wexmoral {

class ClipStream;

/// What can change while a sound plays.
struct VoiceControls {
    float volume = 1;
    float pitch = 1;
    float pan = 0;
    bool loop = false;
    AudioGroup group = AudioGroup::Master;
};

/// One playing of one clip. The main thread starts an idle voice; from then on it belongs to the mixing thread, and is
/// steered through atomics until it falls idle again.
class Voice {
public:
    // Main thread

    /// Without `startFrame` it starts with the next block. One that has passed starts as far into the clip as it is
    /// late, so that it stays in step with voices that were on time.
    /// A streamed clip is read from `clipStream`, which must live until the voice is idle again.
    void Start(ClipFormat clipFormat, int offset, std::optional<std::int64_t> startFrame, const VoiceControls& controls,
               ClipStream* clipStream = nullptr);
    /// Until it has samples, a voice runs on in silence.
    void SetSamples(const std::int16_t* data) { samples = data; }
    void Steer(const VoiceControls& controls);
    /// Fades out within a few milliseconds.
    void Stop() { stopping = true; }

    bool IsBusy() const { return busy; }
    int Position() const { return reportedPosition; }

    // Mixing thread

    AudioGroup Group() const { return group; }
    /// Moves through the block that begins at `blockStart` on the audio clock, adding to `output` unless that is null.
    void Mix(std::int64_t blockStart, int frames, float* output);

private:
    using Gains = std::array<float, MixChannels>;

    /// Where a block reads the clip's frames from.
    struct Reading {
        const std::int16_t* data = nullptr;
        std::int64_t decodedEnd = 0; ///< of the stream
        std::int64_t silentFrom = 0; ///< of the stream
        bool looping = false;
        bool lacked = false; ///< a frame that was to be heard was not decoded in time
    };

    Gains WantedGains() const;
    void Render(Reading& reading, double step, int frames, float* output);
    /// The interleaved samples of a frame of the clip, or null where it is silent.
    const std::int16_t* FrameAt(const Reading& reading, int frame) const;
    float Interpolate(const Reading& reading, int channel) const;
    void AdvanceRamp(int frames);

    std::atomic<bool> busy = false;
    std::atomic<bool> stopping = false;
    std::atomic<const std::int16_t*> samples = nullptr;
    std::atomic<float> volume = 1;
    std::atomic<float> pitch = 1;
    std::atomic<float> pan = 0;
    std::atomic<bool> loop = false;
    std::atomic<AudioGroup> group = AudioGroup::Master;
    std::atomic<int> reportedPosition = 0;

    ClipFormat format;
    ClipStream* stream = nullptr;
    /// The loops completed, which a stream counts its frames through.
    std::int64_t laps = 0;
    std::optional<std::int64_t> start;
    bool begun = false;
    double position = 0; ///< in the clip's frames
    Gains gains{};
    Gains targetGains{};
    int rampLeft = 0; ///< frames
};

} // namespace Wexmoral
