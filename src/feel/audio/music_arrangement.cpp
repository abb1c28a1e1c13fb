/*
 * Answers what a score plays at a given moment: a phrase number that keeps counting up is folded
 * into a step of the loop, and a phase within the phrase becomes a gain. IsComplete holds the
 * score against its bank, and Envelope relies on the order of points that it checks.
 */
#include "feel/audio/music_arrangement.h"

#include "engine/math/scalar.h"

namespace Wexmoral::TwoD {
namespace {

bool IsUnit(float value) {
    return value >= 0 && value <= 1;
}

bool IsIndex(int index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

bool IsValid(const GameplayMusicArrangement2D::LayerStep& step, std::size_t variantCount) {
    // Starts below the valid range so that a first point at 0 passes. Positions must rise
    // strictly, which gives Envelope a span above zero between two points.
    float previous = -1;
    for (const auto& point : step.envelope) {
        if (!IsUnit(point.at) || !IsUnit(point.gain) || point.at <= previous) return false;
        previous = point.at;
    }
    return IsIndex(step.variant, variantCount) && IsUnit(step.gain);
}

} // namespace

float GameplayMusicArrangement2D::LayerStep::Envelope(float phase) const {
    if (envelope.empty()) return 1;
    phase = Clamp01(phase);
    const auto to = std::ranges::find_if(envelope, [&](const GainPoint& point) { return phase <= point.at; });
    if (to == envelope.begin()) return to->gain;
    if (to == envelope.end()) return envelope.back().gain;
    const GainPoint& from = *(to - 1);
    return Lerp(from.gain, to->gain, SmoothStep(InverseLerp(from.at, to->at, phase)));
}

int GameplayMusicArrangement2D::StepIndex(std::int64_t index) const {
    if (index < PhraseCount()) return static_cast<int>(std::max<std::int64_t>(index, 0));
    // With 6 phrases and loopStart 2, index 5 plays step 5, 6 plays 2 + 4 % 4 = 2 and 7 plays 3.
    // The clamp keeps the divisor at 1 or more.
    const int start = Clamp(loopStart, 0, PhraseCount() - 1);
    return start + static_cast<int>((index - start) % (PhraseCount() - start));
}

bool GameplayMusicArrangement2D::IsComplete() const {
    if (!bank || !bank->IsComplete() || !IsIndex(loopStart, steps.size())) return false;
    for (const Phrase& phrase : steps) {
        for (int layer = 0; layer < StemLayer::Count; ++layer) {
            if (!IsValid(phrase.layers[layer], bank->layers[layer].size())) return false;
        }
    }
    return IsIndex(firstKillDrumVariant, bank->layers[StemLayer::Drum].size());
}

} // namespace Wexmoral::TwoD
