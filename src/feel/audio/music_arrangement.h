#pragma once

#include "feel/audio/music_bank.h"

namespace Wexmoral::TwoD {

/// A score for one bank: what each layer plays, phrase by phrase.
struct GameplayMusicArrangement2D {
    struct GainPoint {
        float at = 0; ///< in the phrase, 0..1
        float gain = 1;
    };

    struct LayerStep {
        int variant = 0;
        float gain = 1;
        std::vector<GainPoint> envelope;

        /// Eased from point to point and level beyond the ends; 1 without points.
        float Envelope(float phase) const;
    };

    struct Phrase {
        /// Whether the drums may drop out for a moment at its end.
        bool allowBreath = false;
        PerLayer<LayerStep> layers;
    };

    MusicBankPtr bank;
    std::vector<Phrase> steps;
    /// Where playback continues after the last phrase.
    int loopStart = 0;
    /// Played on the phrase in which the drums first enter.
    int firstKillDrumVariant = 0;

    int PhraseCount() const { return static_cast<int>(steps.size()); }
    /// The step that plays as phrase number `index`, with the loop unrolled. There must be steps.
    int StepIndex(std::int64_t index) const;
    /// Null when there are no steps.
    const Phrase* PhraseAt(std::int64_t index) const { return steps.empty() ? nullptr : &steps[StepIndex(index)]; }
    bool IsComplete() const;
};

using MusicArrangementPtr = std::shared_ptr<const GameplayMusicArrangement2D>;

} // namespace Wexmoral::TwoD
