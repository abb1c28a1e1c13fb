/*
 * Judges whether a bank's stems can play in step, and puts into words what is wrong if they
 * cannot. The first bass clip is the yardstick: its length is the phrase, and the other stems are
 * held against its format. IsComplete gives its verdict from formats alone, while Faults also asks
 * the clips for faults of their own, so the two can disagree; RequireComplete goes by the first
 * and quotes the second.
 */
#include "feel/audio/music_bank.h"

#include <fmt/format.h>

#include "engine/math/scalar.h"

namespace Wexmoral::TwoD {
namespace {

// Four bars at 100 BPM.
constexpr double DefaultPhraseSeconds = 9.6;

/// Of two stereo formats.
std::string HowItDiffers(const ClipFormat& stem, const ClipFormat& bass) {
    // A stem that differs in both length and rate is reported for its length alone.
    if (stem.frames != bass.frames)
        return fmt::format("it lasts {} frames, where the bass lasts {}", stem.frames, bass.frames);
    return fmt::format("it plays at {} Hz, where the bass plays at {} Hz", stem.sampleRate, bass.sampleRate);
}

} // namespace

float GameplayAdaptiveMusicBank2D::LayerLevel(int layer) const {
    return layer >= 0 && layer < StemLayer::Count ? Clamp01(layerLevels[layer]) : 1;
}

const AudioClip* GameplayAdaptiveMusicBank2D::IdentityClip() const {
    // Null both for an empty layer and for a first entry that holds no clip.
    return layers[StemLayer::Bass].empty() ? nullptr : layers[StemLayer::Bass].front().get();
}

double GameplayAdaptiveMusicBank2D::PhraseSeconds() const {
    return IdentityClip() ? IdentityClip()->Seconds() : DefaultPhraseSeconds;
}

bool GameplayAdaptiveMusicBank2D::IsComplete() const {
    const AudioClip* identity = IdentityClip();
    // Stereo is tested on the bass alone, since equal formats carry the channel count over to the
    // other stems.
    if (!identity || identity->Format().channels != 2) return false;
    const auto matches = [&](const AudioClipPtr& clip) { return clip && clip->Format() == identity->Format(); };
    // all_of is true for an empty list, so a layer without stems has to be ruled out on its own.
    return std::ranges::all_of(
        layers, [&](const auto& clips) { return !clips.empty() && std::ranges::all_of(clips, matches); });
}

std::string GameplayAdaptiveMusicBank2D::Faults() const {
    std::vector<std::string> faults;
    // A clip that several layers list, or copies of one, is named once.
    const auto fault = [&](const AudioClip& clip, std::string_view why) {
        std::string entry = fmt::format("{} ({})", clip.Name(), why);
        if (std::ranges::count(faults, entry) == 0) faults.push_back(std::move(entry));
    };
    // Lengths and rates are only compared with a bass that can be played, lest every stem be blamed for its fault.
    const AudioClip* identity = IdentityClip();
    const bool identityPlays = identity && identity->Fault().empty() && identity->Format().channels == 2;
    for (int layer = 0; layer < StemLayer::Count; ++layer) {
        if (layers[layer].empty()) faults.push_back(fmt::format("no {} stem", StemLayer::Names[layer]));
        for (const AudioClipPtr& clip : layers[layer]) {
            // The first cause that applies ends the search, so a clip with a fault of its own is
            // not also called mono.
            if (!clip) {
                faults.push_back(fmt::format("a {} stem that names no clip", StemLayer::Names[layer]));
            } else if (const std::string why = clip->Fault(); !why.empty()) {
                fault(*clip, why);
            } else if (clip->Format().channels != 2) {
                fault(*clip, "it is mono, where every stem is stereo");
            } else if (identityPlays && clip->Format() != identity->Format()) {
                fault(*clip, HowItDiffers(clip->Format(), identity->Format()));
            }
        }
    }
    return fmt::format("{}", fmt::join(faults, "; "));
}

void GameplayAdaptiveMusicBank2D::RequireComplete() const {
    if (!IsComplete()) throw std::logic_error(fmt::format("Incomplete adaptive music bank: {}.", Faults()));
}

bool GameplayAdaptiveMusicBank2D::Contains(const AudioClipPtr& clip) const {
    // Compares pointers, so another clip object with the same sound does not count.
    return std::ranges::any_of(layers, [&](const auto& clips) { return std::ranges::count(clips, clip) > 0; });
}

} // namespace Wexmoral::TwoD
