#include "feel/audio/music_bank.h"

#include "engine/math/scalar.h"

namespace Wexmoral::TwoD {
namespace {

// Four bars at 100 BPM.
constexpr double DefaultPhraseSeconds = 9.6;

} // namespace

float GameplayAdaptiveMusicBank2D::LayerLevel(int layer) const {
    return layer >= 0 && layer < StemLayer::Count ? Clamp01(layerLevels[layer]) : 1;
}

const AudioClip* GameplayAdaptiveMusicBank2D::IdentityClip() const {
    return layers[StemLayer::Bass].empty() ? nullptr : layers[StemLayer::Bass].front().get();
}

double GameplayAdaptiveMusicBank2D::PhraseSeconds() const {
    return IdentityClip() ? IdentityClip()->Seconds() : DefaultPhraseSeconds;
}

bool GameplayAdaptiveMusicBank2D::IsComplete() const {
    const AudioClip* identity = IdentityClip();
    if (!identity || identity->Format().channels != 2) return false;
    const auto matches = [&](const AudioClipPtr& clip) { return clip && clip->Format() == identity->Format(); };
    return std::ranges::all_of(
        layers, [&](const auto& clips) { return !clips.empty() && std::ranges::all_of(clips, matches); });
}

bool GameplayAdaptiveMusicBank2D::Contains(const AudioClipPtr& clip) const {
    return std::ranges::any_of(layers, [&](const auto& clips) { return std::ranges::count(clips, clip) > 0; });
}

} // namespace Wexmoral::TwoD
