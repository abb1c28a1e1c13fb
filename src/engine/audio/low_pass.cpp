#include "engine/audio/low_pass.h"

#include <utility>

#include "engine/math/scalar.h"

namespace Wexmoral {
namespace {

constexpr float Damping = std::numbers::sqrt2_v<float>;
// Above this the filter is faded out, so that an open one passes every sample untouched.
constexpr float FullyFilteredHz = 20000;
// A decaying state would otherwise end among the denormal numbers, which are very slow.
constexpr float Inaudible = 1e-12f;

float Coefficient(float cutoffHz) {
    return std::tan(Pi * cutoffHz / MixRate);
}

float FilteredShare(float cutoffHz) {
    return InverseLerp(OpenCutoffHz, FullyFilteredHz, cutoffHz);
}

} // namespace

void LowPass::Process(std::span<float> samples, float cutoffHz) {
    const float from = std::exchange(previousCutoffHz, cutoffHz);
    const float fromCoefficient = Coefficient(from);
    const float toCoefficient = Coefficient(cutoffHz);

    for (std::size_t frame = 0; frame < samples.size(); frame += MixChannels) {
        const float progress = static_cast<float>(frame) / static_cast<float>(samples.size());
        const float g = LerpUnclamped(fromCoefficient, toCoefficient, progress);
        const float share = LerpUnclamped(FilteredShare(from), FilteredShare(cutoffHz), progress);
        for (int side = 0; side < MixChannels; ++side) {
            float& sample = samples[frame + side];
            Integrators& state = channels[side];
            const float band = (state.band + g * (sample - state.low)) / (1 + g * (g + Damping));
            const float low = state.low + g * band;
            state = {2 * band - state.band, 2 * low - state.low};
            sample = LerpUnclamped(sample, low, share);
        }
    }
    for (Integrators& state : channels) {
        if (std::abs(state.band) + std::abs(state.low) < Inaudible) state = {};
    }
}

} // namespace Wexmoral
