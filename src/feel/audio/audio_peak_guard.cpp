/*
 * Holds the final mix under a fixed ceiling. The component installs a shared Limiter as the last
 * audio filter; the audio thread runs ProcessBlock through it, while the component supplies the
 * release factor and reads the block count through atomics.
 */
#include "feel/audio/audio_peak_guard.h"

#include <atomic>

#include "engine/audio/audio.h"

namespace Wexmoral::TwoD {
namespace {

// The time constant of the recovery: after 0.12 s about 37% of the gap to the target gain is left.
constexpr float ReleaseSeconds = 0.12f;
constexpr int LowestSampleRate = 8000;

} // namespace

class AudioPeakGuard2D::Limiter final : public AudioFilter {
public:
    std::atomic<float> releaseFactor = 0;
    std::atomic<int> processedBlocks = 0;

    void Process(std::span<float> samples, int channels) override {
        ProcessBlock(samples, channels, releaseFactor, gain);
        ++processedBlocks;
    }

private:
    float gain = 1;
};

AudioPeakGuard2D::AudioPeakGuard2D() : limiter(std::make_shared<Limiter>()) {}

int AudioPeakGuard2D::ProcessedBlocks() const {
    return limiter->processedBlocks;
}

void AudioPeakGuard2D::ProcessBlock(std::span<float> samples, int channels, float release, float& gain) {
    float peak = 0;
    for (float& sample : samples) {
        // One NaN or infinity would otherwise spoil the peak and with it the gain that later
        // blocks inherit.
        if (!std::isfinite(sample)) sample = 0;
        peak = std::max(peak, std::abs(sample));
    }
    const float target = peak > Ceiling ? Ceiling / peak : 1;
    // The gain drops for the whole block at once, before its first sample is written. A peak of 1
    // gives a target of about 0.794.
    gain = std::min(gain, target);

    const std::size_t frameSize = std::max(channels, 1);
    for (std::size_t index = 0; index < samples.size(); ++index) {
        // Moves once per frame, not per sample, so all channels of a frame share one gain and the
        // stereo balance holds.
        if (index % frameSize == 0) gain = std::min(target, target + (gain - target) * release);
        // Rounding can leave the product a hair over.
        samples[index] = Clamp(samples[index] * gain, -Ceiling, Ceiling);
    }
}

void AudioPeakGuard2D::OnEnable() {
    UpdateRelease();
    // The factor depends on the sample rate, so a change of device configuration must recompute
    // it.
    configurationChanged = Audio::Get().configurationChanged.Connect([this](bool) { UpdateRelease(); });
    Audio::Get().SetFinalFilter(limiter);
}

void AudioPeakGuard2D::OnUpdate() {
    if (outputConfirmed || ProcessedBlocks() == 0) return;
    outputConfirmed = true;
    Log::Info("[AudioPeakGuard2D] Final listener DSP active; ceiling -2 dBFS, zero added buffering.");
}

void AudioPeakGuard2D::OnDisable() {
    configurationChanged.Disconnect();
    // A guard enabled later may have put its own filter in place, and that one must stay.
    if (Audio::Get().FinalFilter() == limiter) Audio::Get().SetFinalFilter(nullptr);
}

void AudioPeakGuard2D::UpdateRelease() {
    const auto sampleRate = static_cast<float>(std::max(Audio::Get().Configuration().sampleRate, LowestSampleRate));
    limiter->releaseFactor = std::exp(-1 / (sampleRate * ReleaseSeconds));
}

} // namespace Wexmoral::TwoD
