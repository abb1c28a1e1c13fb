#pragma once

#include <array>

#include "engine/audio/audio_clip.h"

namespace Wexmoral::TwoD {

namespace StemLayer {

enum : int { Melody, Backing, Bass, Drum, FillOne, FillTwo, Count };

/// As the suite's file names them.
constexpr std::array<const char*, Count> Names{"melody", "backing", "bass", "drum", "fillOne", "fillTwo"};

/// The others are the rhythm layers, which change over faster.
constexpr bool IsHarmony(int layer) {
    return layer < Bass;
}
/// The layers that wait for the first defeat, and rest during a breath.
constexpr bool IsPercussion(int layer) {
    return layer >= Drum;
}

} // namespace StemLayer

template <class T>
using PerLayer = std::array<T, StemLayer::Count>;

/// Switches, drum entries and breaths are placed on this grid.
constexpr int SixteenthsPerPhrase = 16;

/// Six layers of stereo stems that all last exactly one phrase.
struct GameplayAdaptiveMusicBank2D {
    /// The variants of each layer.
    PerLayer<std::vector<AudioClipPtr>> layers;
    PerLayer<float> layerLevels{1, 1, 1, 1, 1, 0};
    /// Led by the drums: it has its own built-in pattern and breathes less often.
    bool percussionFocused = false;

    /// Clamped to 0..1; 1 for a layer that does not exist.
    float LayerLevel(int layer) const;
    /// The first bass clip, whose length is the phrase.
    const AudioClip* IdentityClip() const;
    double PhraseSeconds() const;
    /// Every layer has a stem, and each is stereo and of the first bass clip's length and rate, as far as the formats
    /// that the content states for them tell.
    bool IsComplete() const;
    /// Why it cannot be played, for a message: each stem at fault, named with its cause, and each layer with none,
    /// parted by semicolons ("audio/music/versus/melody_1 (it is mono, where every stem is stereo); ...");
    /// empty when there is nothing to say. It also names the stems whose files failed to load, which a complete bank
    /// may have.
    std::string Faults() const;
    /// Throws std::logic_error with the faults, unless it is complete.
    void RequireComplete() const;
    bool Contains(const AudioClipPtr& clip) const;
};

using MusicBankPtr = std::shared_ptr<const GameplayAdaptiveMusicBank2D>;

} // namespace Wexmoral::TwoD
