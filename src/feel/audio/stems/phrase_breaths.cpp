/*
 * Dips the percussion, and at times the bass, at the end of certain phrases. BeginPhrase arms a
 * breath once enough phrases have counted, Update turns the armed times into `gain`, and LayerGain
 * hands that out by layer. CompletePhrase counts only a phrase that began eligible and was not
 * cancelled. A breath cancelled before its fade leaves the schedule untouched, so a later eligible
 * phrase tries the same shape.
 */
#include "feel/audio/stems/phrase_breaths.h"

namespace Wexmoral::TwoD {
namespace {

struct BreathShape {
    int sixteenths;
    bool includesBass;
    int phrasesToNext;
};

// A first breath at a count of 3 sets the next at 3 + 5 = 8. In a percussion-focused bank both
// waits are two longer, which gives 5 and 12.
constexpr std::array<BreathShape, 4> BreathCycle{{{2, false, 5}, {1, false, 7}, {2, true, 4}, {2, false, 6}}};
constexpr int PhrasesToFirstBreath = 3;
constexpr double ReturnSixteenths = 0.125;
constexpr double RecoverySeconds = 0.08;
constexpr float BassFloor = 0.15f;

int Spacing(int phrases, const GameplayAdaptiveMusicBank2D& bank) {
    constexpr int PercussionFocusedExtra = 2;
    return phrases + (bank.percussionFocused ? PercussionFocusedExtra : 0);
}

} // namespace

PhraseBreaths::PhraseBreaths(const GameplayAdaptiveMusicBank2D& bank)
    : nextBreathPhrase(Spacing(PhrasesToFirstBreath, bank)) {}

void PhraseBreaths::BeginPhrase(const StemSlot& phrase, bool eligible, double now) {
    if (armed && now >= armed->end) Finish();
    phraseEligible = eligible;
    if (eligible && protectedPhrases == 0 && completedPhrases >= nextBreathPhrase) Arm(phrase);
}

void PhraseBreaths::CompletePhrase() {
    if (!phraseEligible) return;
    phraseEligible = false;
    ++completedPhrases;
    protectedPhrases = std::max(protectedPhrases - 1, 0);
}

void PhraseBreaths::Cancel(double now) {
    phraseEligible = false;
    // Returning here lets a recovery under way go on. Were it restarted by a cancel on every tick,
    // the gain would never rise.
    if (!armed) return;
    armed.reset();
    recoveryStart = now;
    recoveryFrom = gain;
}

void PhraseBreaths::Protect(double now) {
    Cancel(now);
    protectedPhrases = ProtectedPhrases;
}

void PhraseBreaths::OnBankChanged(const GameplayAdaptiveMusicBank2D& bank, double now) {
    Protect(now);
    // The wait can only grow: at a count of 10 with a plain bank, a breath due at 11 moves to 13,
    // while one due at 15 stays.
    nextBreathPhrase = std::max(nextBreathPhrase, completedPhrases + Spacing(PhrasesToFirstBreath, bank));
}

void PhraseBreaths::Silence() {
    phraseEligible = false;
    Finish();
}

void PhraseBreaths::Update(double now) {
    if (!armed) {
        const float recovered = SmoothStep(Progress(now, recoveryStart, RecoverySeconds));
        gain = Lerp(recoveryFrom, 1, recovered);
        // A cancelled breath keeps this flag until now, so that the bass recovers along with the
        // drums.
        if (recovered == 1) includesBass = false;
        return;
    }
    if (now >= armed->end) return Finish();

    if (now > armed->fadeStart && !armed->counted) {
        armed->counted = true;
        nextBreathPhrase = completedPhrases + armed->phrasesToNext;
        ++breathsTaken;
    }
    gain = now < armed->returnAt ? 1 - SmoothStep(Progress(now, armed->fadeStart, armed->silentAt - armed->fadeStart))
                                 : SmoothStep(Progress(now, armed->returnAt, armed->end - armed->returnAt));
}

float PhraseBreaths::LayerGain(int layer) const {
    if (StemLayer::IsPercussion(layer)) return gain;
    return layer == StemLayer::Bass && includesBass ? Lerp(BassFloor, 1, gain) : 1;
}

void PhraseBreaths::Arm(const StemSlot& phrase) {
    const BreathShape& shape = BreathCycle[breathsTaken % BreathCycle.size()];
    const double length = shape.sixteenths * phrase.music.Sixteenth();
    const double end = phrase.PhraseEnd();
    includesBass = shape.includesBass;
    // With a sixteenth of 0.125 s, a shape of two and an end at 8 s, the fade runs from 7.75 to
    // 7.875 and the return from about 7.984 to 8. Even the shape of one sixteenth is silent before
    // the return begins.
    armed = Breath{.fadeStart = end - length,
                   .silentAt = end - length / 2,
                   .returnAt = end - ReturnSixteenths * phrase.music.Sixteenth(),
                   .end = end,
                   .phrasesToNext = Spacing(shape.phrasesToNext, *phrase.music.bank)};
}

void PhraseBreaths::Finish() {
    armed.reset();
    includesBass = false;
    gain = recoveryFrom = 1;
}

} // namespace Wexmoral::TwoD
