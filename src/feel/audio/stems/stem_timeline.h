#pragma once

#include "engine/math/scalar.h"
#include "feel/audio/music_arrangement.h"

namespace Wexmoral::TwoD {

// Every time in this folder is in seconds on the audio clock.

constexpr double LongAgo = -Infinity;
constexpr double Never = Infinity;

/// How far ahead a start is scheduled, so that the frame rate never touches the timing.
constexpr double Lead = 0.08;
constexpr double BankFadeSeconds = 0.05;

/// One slot plays the current phrase. The other holds the next one, or the old bank while it fades out.
constexpr int StemSlotCount = 2;

/// How far `now` is through a span, 0..1.
inline float Progress(double now, double start, double seconds) {
    constexpr double ShortestSpan = 0.001;
    return static_cast<float>(Clamp((now - start) / std::max(seconds, ShortestSpan), 0, 1));
}

/// A bank and the way to play it: by an arrangement or, without one, by the built-in pattern.
struct StemMusic {
    const GameplayAdaptiveMusicBank2D* bank = nullptr;
    const GameplayMusicArrangement2D* arrangement = nullptr;

    double Sixteenth() const { return bank->PhraseSeconds() / SixteenthsPerPhrase; }
    bool operator==(const StemMusic&) const = default;
};

/// The crossfade at a change of bank.
struct BankFade {
    double start = LongAgo;
    double harmonySeconds = BankFadeSeconds;
    double rhythmSeconds = BankFadeSeconds;
    /// The new bank continues the old one's phrase, and the fade is eased.
    bool phaseLinked = false;

    double End() const { return start + std::max(harmonySeconds, rhythmSeconds); }
    /// The new bank's share of a layer.
    float Gain(int layer, double now) const {
        const float progress = Progress(now, start, StemLayer::IsHarmony(layer) ? harmonySeconds : rhythmSeconds);
        return phaseLinked ? SmoothStep(progress) : progress;
    }
};

/// One phrase, as scheduled on six voices.
struct StemSlot {
    StemMusic music;
    std::int64_t phraseIndex = 0;
    /// The phrase of the arrangement.
    std::int64_t scoreIndex = 0;
    /// The time of the phrase's downbeat, also when playback began later in it.
    double phraseStart = 0;
    BankFade fadeIn;
    PerLayer<float> phraseGains{};

    double PhraseEnd() const { return phraseStart + music.bank->PhraseSeconds(); }
    const GameplayMusicArrangement2D::Phrase* ScorePhrase() const {
        return music.arrangement ? music.arrangement->PhraseAt(scoreIndex) : nullptr;
    }
    float Envelope(int layer, double now) const {
        const auto* phrase = ScorePhrase();
        return phrase ? phrase->layers[layer].Envelope(Progress(now, phraseStart, music.bank->PhraseSeconds())) : 1;
    }
};

/// What plays and what is scheduled.
struct StemTimeline {
    /// What the slot that is not active is for.
    enum class Spare { Idle, NextPhrase, NextBank, Retiring };

    std::array<StemSlot, StemSlotCount> slots;
    int activeSlot = 0;
    Spare spare = Spare::Idle;
    /// When the scheduled slot takes over or, with none, the phrase ends.
    double nextBoundary = 0;

    int SpareSlot() const { return 1 - activeSlot; }
    const StemSlot& Active() const { return slots[activeSlot]; }
    const StemSlot& Other() const { return slots[SpareSlot()]; }
    bool NextScheduled() const { return spare == Spare::NextPhrase || spare == Spare::NextBank; }
};

} // namespace Wexmoral::TwoD
