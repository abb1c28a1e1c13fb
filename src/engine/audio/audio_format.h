#pragma once

#include <span>

namespace Wexmoral {

/// The mix is interleaved stereo at this rate whatever the device, so that the audio clock never changes its pace.
constexpr int MixRate = 48000;
constexpr int MixChannels = 2;
/// The 16-bit sample that stands for 1.
constexpr float FullScale = 32768;

/// Where a source's sound goes. Music passes through a low-pass on its way to the master.
enum class AudioGroup { Master, Music };

/// At this cutoff and above, the music's low-pass changes nothing.
constexpr float OpenCutoffHz = 22000;

/// Works on the unclipped mix, on the audio thread: it must not allocate, lock or log.
class AudioFilter {
public:
    virtual ~AudioFilter() = default;
    virtual void Process(std::span<float> samples, int channels) = 0;
};

} // namespace Wexmoral
