#pragma once

#include <optional>

#include "feel/audio/stems/stem_timeline.h"

namespace Wexmoral::TwoD {

/// Every few undisturbed phrases of a fight, the drums drop out just before the downbeat and come back on it.
class PhraseBreaths {
public:
    explicit PhraseBreaths(const GameplayAdaptiveMusicBank2D& bank);

    /// A phrase counts towards the next breath only if it is `eligible` at its start and never cancelled.
    void BeginPhrase(const StemSlot& phrase, bool eligible, double now);
    void CompletePhrase();
    /// Gives up this phrase's breath; one under way recovers quickly.
    void Cancel(double now);
    /// Also keeps the next phrases free of breaths.
    void Protect(double now);
    void OnBankChanged(const GameplayAdaptiveMusicBank2D& bank, double now);
    /// Cancels with no recovery, for music that has stopped.
    void Silence();

    void Update(double now);
    float LayerGain(int layer) const;

private:
    static constexpr int ProtectedPhrases = 2;

    struct Breath {
        double fadeStart;
        double silentAt;
        double returnAt;
        double end;
        int phrasesToNext;
        bool counted = false;
    };

    void Arm(const StemSlot& phrase);
    void Finish();

    bool phraseEligible = false;
    std::int64_t completedPhrases = 0;
    std::int64_t nextBreathPhrase;
    int protectedPhrases = ProtectedPhrases;
    int breathsTaken = 0;

    std::optional<Breath> armed;
    bool includesBass = false;
    float gain = 1;
    double recoveryStart = LongAgo;
    float recoveryFrom = 1;
};

} // namespace Wexmoral::TwoD
