#pragma once

#include "engine/audio/low_pass.h"
#include "engine/audio/voice.h"

namespace Wexmoral {

// The mixing thread shares these with the others, and must never wait on a lock that one would hide.
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
              std::atomic<float>::is_always_lock_free && std::atomic<std::int64_t>::is_always_lock_free &&
              std::atomic<AudioGroup>::is_always_lock_free && std::atomic<const void*>::is_always_lock_free);

/// Turns voices into sound. One thread mixes at a time: the device's, or the main thread when there is no device.
/// Mixing neither allocates nor waits.
class Mixer {
public:
    static constexpr int VoiceCount = 192;

    std::array<Voice, VoiceCount> voices;
    std::atomic<float> musicCutoffHz = OpenCutoffHz;
    std::atomic<AudioFilter*> finalFilter = nullptr;

    /// The audio clock: frames mixed or skipped so far.
    std::int64_t Frames() const { return frames; }

    /// Fills `output` with the next stereo frames, clipped to ±1.
    void Mix(std::span<float> output);
    /// Lets that many frames pass unheard, at almost no cost.
    void Skip(int count);

private:
    static constexpr std::size_t BlockSamples = 512 * MixChannels;

    void MixBlock(std::span<float> output);

    std::atomic<std::int64_t> frames = 0;
    std::array<float, BlockSamples> musicBlock{};
    LowPass musicLowPass;
};

} // namespace Wexmoral
