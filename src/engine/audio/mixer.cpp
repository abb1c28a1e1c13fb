/*
 * Sums the voices block by block, those of the music group apart so that only they pass the
 * low-pass. Both sums then go through the optional final filter and are clipped. The clock moves
 * on after the voices have run, so they share one block start.
 */
#include "engine/audio/mixer.h"

#include "engine/math/scalar.h"

namespace Wexmoral {

void Mixer::Mix(std::span<float> output) {
    while (!output.empty()) {
        // musicBlock holds one block, so 1200 frames are mixed as 512, 512 and 176.
        const std::size_t size = std::min(output.size(), BlockSamples);
        MixBlock(output.first(size));
        output = output.subspan(size);
    }
}

void Mixer::MixBlock(std::span<float> output) {
    const int count = static_cast<int>(output.size()) / MixChannels;
    const std::span<float> music = std::span(musicBlock).first(output.size());
    std::ranges::fill(output, 0);
    std::ranges::fill(music, 0);

    for (Voice& voice : voices) {
        if (voice.IsBusy()) voice.Mix(frames, count, (voice.Group() == AudioGroup::Music ? music : output).data());
    }
    musicLowPass.Process(music, musicCutoffHz);
    for (std::size_t i = 0; i < output.size(); ++i) output[i] += music[i];

    // Loaded once, so that the pointer tested is the one called.
    if (AudioFilter* filter = finalFilter) filter->Process(output, MixChannels);
    for (float& sample : output) sample = Clamp(sample, -1, 1);
    frames += count;
}

void Mixer::Skip(int count) {
    for (Voice& voice : voices) {
        if (voice.IsBusy()) voice.Mix(frames, count, nullptr);
    }
    frames += count;
}

} // namespace Wexmoral
