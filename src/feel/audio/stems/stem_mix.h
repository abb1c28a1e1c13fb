#pragma once

#include "feel/audio/stems/stem_timeline.h"

namespace Wexmoral::TwoD {

/// Where the game and the music stand in this frame.
struct StemMood {
    /// Otherwise the stems get the menu's treatment.
    bool combat = false;
    /// The menu plays on with the last fight's music.
    bool menuContinuingCombat = false;
    /// The phrase from which the menu's pattern counts.
    std::int64_t menuPhraseOrigin = 0;
    /// The build-up over a fight's first phrase, 0..1.
    float intro = 0;
    /// The first defeat since launch has happened.
    bool unlocked = false;
    /// The bass plays alone, waiting for the drums.
    bool holding = false;
    bool drumsEntered = false;
    /// The phrase in which the drums have just come in.
    bool dropping = false;
};

/// The gains that give the stems their shape, and their glide from frame to frame.
class StemMix {
public:
    /// A phrase starts at its own gains, with no glide from the slot's last one.
    void BeginPhrase(int slot, const PerLayer<float>& phraseGains) { voiceGains[slot] = phraseGains; }
    /// Every layer will fade in anew.
    void Silence() { layerGains = {}; }
    /// Holds the old bank's envelopes where they were at a phase-linked change.
    void FreezeEnvelopes(const StemSlot& retiring, double time);

    void Advance(const StemTimeline& timeline, const StemMood& mood, float seconds);
    /// A voice's gain before the hand-off, the breaths and the music's volume.
    float Gain(int layer, int slot, const StemTimeline& timeline, const StemMood& mood, double now) const;

private:
    float ScoreEnvelope(int layer, int slot, const StemTimeline& timeline, double now) const;

    PerLayer<float> layerGains{};
    std::array<PerLayer<float>, StemSlotCount> voiceGains{};
    PerLayer<float> retiringEnvelopes{};
};

} // namespace Wexmoral::TwoD
