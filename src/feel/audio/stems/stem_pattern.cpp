/*
 * Picks variants, gains and entry points by rule, and keeps no state. BuiltInPattern places a
 * phrase in its cycle and works out variant and gain separately, so a layer can have a variant and
 * still be silent. MenuPatternGain follows a shorter cycle of its own, and MatchingScoreEntry
 * searches a score for the phrase to go on from.
 */
#include "feel/audio/stems/stem_pattern.h"

#include "engine/math/scalar.h"
#include "feel/audio/music_mode.h"

namespace Wexmoral::TwoD {
namespace {

using namespace StemLayer;

constexpr int CyclePhrases = 16;
constexpr int HalfCycle = CyclePhrases / 2;
constexpr int FillsPerHalf = 3;

bool IsAnyOf(int value, std::initializer_list<int> values) {
    return std::ranges::count(values, value) > 0;
}

/// Variants come in pairs, a plain and a busy one.
bool PlaysBusyVariant(int layer, int step, bool percussionFocused, PatternStyle style) {
    // Each chapter is busy at other places of the cycle.
    const int place = (Clamp(style.chapter, FirstMusicChapter, LastMusicChapter) + step - 1) % HalfCycle;
    // One chapter further moves the busy places one phrase earlier. In a percussion-focused bank
    // the drums are busy at six places of eight, and only drums and bass are ever busy.
    if (percussionFocused) return layer == Drum ? !IsAnyOf(place, {2, 5}) : layer == Bass && IsAnyOf(place, {3, 7});
    return style.dense || (layer == Drum ? IsAnyOf(place, {3, 6}) : IsAnyOf(place, {4, 7}));
}

int PatternVariant(int layer, int step, bool percussionFocused, PatternStyle style) {
    const int half = step / HalfCycle;
    // Steps 0 to 7 use fills 0 to 2, and steps 8 to 15 fills 3 to 5: step 11 gives 3 + 11 % 3 = 5.
    if (layer >= FillOne) return half * FillsPerHalf + step % FillsPerHalf;
    return half * 2 + PlaysBusyVariant(layer, step, percussionFocused, style);
}

float PatternGain(int layer, int step, bool percussionFocused, bool dense) {
    switch (layer) {
        case Melody: return IsAnyOf(step, {1, 9}) ? 0.85f : 0;
        case Backing: return (percussionFocused ? IsAnyOf(step, {1, 5, 9, 13}) : !IsAnyOf(step, {3, 7, 12})) ? 0.9f : 0;
        case Bass: return IsAnyOf(step, {6, 14}) ? 0.35f : 1;
        case Drum: return IsAnyOf(step, {4, 11}) ? 0.35f : dense ? 1 : 0.85f;
        case FillOne: return IsAnyOf(step, {3, 11}) ? 0.8f : 0;
        default: return IsAnyOf(step, {7, 15}) ? 0.65f : 0;
    }
}

} // namespace

StemChoice BuiltInPattern(const GameplayAdaptiveMusicBank2D& bank, int layer, std::int64_t phraseIndex,
                          PatternStyle style) {
    const auto step = static_cast<int>(phraseIndex % CyclePhrases);
    // Must not be 0, as the remainder below divides by it. A layer with fewer variants wraps
    // round: variant 3 of two becomes 1.
    const auto variantCount = static_cast<int>(bank.layers[layer].size());
    return {PatternVariant(layer, step, bank.percussionFocused, style) % variantCount,
            PatternGain(layer, step, bank.percussionFocused, style.dense)};
}

float MenuPatternGain(int layer, std::int64_t phraseInMenu) {
    constexpr int MenuCyclePhrases = 4;
    // The remainder of a negative number can be 0, as for −4, and would let the melody in early,
    // so every phrase before the origin counts as −1.
    const std::int64_t step = phraseInMenu < 0 ? -1 : phraseInMenu % MenuCyclePhrases;
    switch (layer) {
        case Melody: return step == 0 ? 0.45f : 0;
        case Backing: return step == MenuCyclePhrases - 1 ? 0.2f : 0.4f;
        case Bass: return 1;
        default: return 0;
    }
}

int MatchingScoreEntry(const GameplayMusicArrangement2D& score, const AudioClipPtr& bass, const AudioClipPtr& backing,
                       std::int64_t nextIndex) {
    constexpr int SameBassMerit = 1000;
    constexpr int SameBackingMerit = 100;
    const int count = score.PhraseCount();
    const auto meritOf = [&](int index) {
        const auto clipOf = [&](int layer) {
            return score.bank->layers[layer][score.steps[index].layers[layer].variant];
        };
        const int distance = WrapIndex(index - static_cast<int>(nextIndex % count), count);
        // The same bass outweighs the same backing, and either outweighs nearness in scores of up
        // to 100 phrases. The same bass five phrases on has 995, the same backing at `nextIndex`
        // itself only 100.
        return (clipOf(Bass) == bass) * SameBassMerit + (clipOf(Backing) == backing) * SameBackingMerit - distance;
    };

    int best = 0;
    for (int index = 1; index < count; ++index) {
        if (meritOf(index) > meritOf(best)) best = index;
    }
    return best;
}

} // namespace Wexmoral::TwoD
