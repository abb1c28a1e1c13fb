#pragma once

#include <span>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/math/scalar.h"

namespace Wexmoral {

/// A clip at the mixer's rate whose every channel holds `sampleAt(frame)`.
inline AudioClipPtr GenerateClip(int frames, const std::function<float(int)>& sampleAt, int channels = 2,
                                 ClipDelivery delivery = ClipDelivery::Decoded) {
    std::vector<std::int16_t> samples;
    for (int frame = 0; frame < frames; ++frame) {
        samples.insert(samples.end(), channels, static_cast<std::int16_t>(RoundToInt(sampleAt(frame) * FullScale)));
    }
    return AudioClip::FromSamples("generated", std::move(samples), channels, MixRate, delivery);
}

/// A constant level, so that a recording shows the gain that it was played at.
inline AudioClipPtr LevelClip(double seconds, float level = 0.5f, ClipDelivery delivery = ClipDelivery::Decoded) {
    return GenerateClip(
        RoundToInt(seconds * MixRate), [=](int) { return level; }, 2, delivery);
}

inline AudioClipPtr ToneClip(double seconds, double hertz, float level = 0.5f) {
    return GenerateClip(RoundToInt(seconds * MixRate), [=](int frame) {
        return level * static_cast<float>(std::sin(2 * std::numbers::pi * hertz * frame / MixRate));
    });
}

/// One channel of the mixer's output while `run` advances the engine.
inline std::vector<float> RecordChannel(const std::function<void()>& run, int channel = 0) {
    Audio::Get().StartRecording();
    run();
    const std::vector<float> stereo = Audio::Get().StopRecording();
    std::vector<float> samples;
    for (std::size_t i = channel; i < stereo.size(); i += MixChannels) samples.push_back(stereo[i]);
    return samples;
}

inline float Peak(std::span<const float> samples) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

/// The largest jump between neighbouring samples: a click shows here.
inline float LargestStep(std::span<const float> samples) {
    float step = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) step = std::max(step, std::abs(samples[i] - samples[i - 1]));
    return step;
}

} // namespace Wexmoral
