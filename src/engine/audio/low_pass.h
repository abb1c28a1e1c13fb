#pragma once

#include <array>
#include <span>

#include "engine/audio/audio_format.h"

namespace Wexmoral {

/// A two-pole Butterworth low-pass in state-variable form, which stays quiet and stable while its cutoff moves.
class LowPass {
public:
    /// Filters stereo samples in place, gliding to `cutoffHz` over the block.
    void Process(std::span<float> samples, float cutoffHz);

private:
    struct Integrators {
        float band = 0;
        float low = 0;
    };

    std::array<Integrators, MixChannels> channels;
    float previousCutoffHz = OpenCutoffHz;
};

} // namespace Wexmoral
