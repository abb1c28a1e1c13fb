/*
 * Works out how loud each stem is in each slot, from the mood and the timeline. Advance glides two
 * sets of gains towards their targets: one per layer, shared by the slots, for whether it plays at
 * all, and one per voice for its level in the phrase. Gain multiplies them by the bank's level,
 * the crossfade between slots and the score's envelope, and changes nothing. It relies on Advance
 * having run for the frame, and on FreezeEnvelopes having run before the old slot of a
 * phase-linked change is mixed as Retiring.
 */
#include "feel/audio/stems/stem_mix.h"

#include "feel/audio/stems/stem_pattern.h"

namespace Wexmoral::TwoD {
namespace {

using namespace StemLayer;
using Spare = StemTimeline::Spare;

constexpr float MenuBackingFloor = 0.3f;
constexpr float CombatBackingFloor = 0.3f;

// Seconds for a full swing of a gain.
constexpr float DrumDropRise = 0.045f;
constexpr float LayerRiseInDrop = 0.22f;
constexpr float LayerRise = 1.1f;
constexpr float LayerFallInHold = 0.06f;
constexpr float LayerFall = 0.35f;
constexpr float VoiceRise = 0.7f;
constexpr float VoiceFall = 0.3f;

// The speed is constant, so part of a swing takes part of the time: from 0.4 to 1 with a rise of
// 1.1 s takes 0.66 s.
float Glide(float gain, float target, float seconds, float riseSeconds, float fallSeconds) {
    return MoveTowards(gain, target, seconds / (target > gain ? riseSeconds : fallSeconds));
}

bool IsHeldBass(int layer, const StemMood& mood) {
    return layer == Bass && mood.holding;
}

bool IsDroppingDrum(int layer, const StemMood& mood) {
    return layer == Drum && mood.dropping;
}

bool LayerPlays(int layer, const StemMood& mood) {
    if (mood.holding) return layer == Bass;
    return !IsPercussion(layer) || (mood.combat && mood.drumsEntered);
}

float CombatGain(int layer, float phraseGain, const StemMood& mood) {
    switch (layer) {
        case Melody: return mood.intro < 1 || !mood.unlocked || mood.dropping ? 0 : phraseGain;
        // With a phrase gain of 0.9, halfway up the build-up gives 0.9 × 0.65 = 0.585. Until the
        // unlock it stays at 0.27.
        case Backing: return phraseGain * Lerp(CombatBackingFloor, 1, mood.unlocked ? mood.intro : 0);
        case Bass: return phraseGain;
        // In the drop the percussion skips the build-up's scaling, so it has its phrase level
        // however early the drums come.
        default: return mood.dropping ? phraseGain : phraseGain * mood.intro;
    }
}

float MenuGain(int layer, const StemSlot& slot, const StemMood& mood) {
    const float pattern = MenuPatternGain(layer, slot.phraseIndex - mood.menuPhraseOrigin);
    if (!slot.music.arrangement) return pattern;
    const float phraseGain = slot.phraseGains[layer];
    if (!mood.menuContinuingCombat) return phraseGain;
    // The pattern thins out the scored gain, but the backing keeps a floor: 0.9 × 0.4 gives 0.36,
    // while 0.9 × 0.2 gives 0.18 and is raised to 0.3.
    return std::max(phraseGain * pattern, layer == Backing ? MenuBackingFloor : 0);
}

float VoiceTarget(int layer, const StemSlot& slot, const StemMood& mood) {
    // Full gain, even where the phrase's own gain for this layer is 0.
    if (IsHeldBass(layer, mood) || (mood.combat && IsDroppingDrum(layer, mood))) return 1;
    return mood.combat ? CombatGain(layer, slot.phraseGains[layer], mood) : MenuGain(layer, slot, mood);
}

bool IgnoresEnvelope(int layer, const StemMood& mood) {
    // An envelope at 0 would undo the floor that MenuGain gives the backing.
    const bool menuBed = layer == Backing && !mood.combat && mood.menuContinuingCombat;
    return menuBed || IsHeldBass(layer, mood) || IsDroppingDrum(layer, mood);
}

float LayerTransitionGain(int layer, int slot, const StemTimeline& timeline, double now) {
    if (slot == timeline.activeSlot || timeline.NextScheduled()) return timeline.slots[slot].fadeIn.Gain(layer, now);
    // The old slot gets what the new one leaves: 0.7 when the fade-in is at 0.3. An idle spare
    // gets 0.
    return timeline.spare == Spare::Retiring ? 1 - timeline.Active().fadeIn.Gain(layer, now) : 0;
}

} // namespace

void StemMix::FreezeEnvelopes(const StemSlot& retiring, double time) {
    for (int layer = 0; layer < Count; ++layer) retiringEnvelopes[layer] = retiring.Envelope(layer, time);
}

void StemMix::Advance(const StemTimeline& timeline, const StemMood& mood, float seconds) {
    for (int layer = 0; layer < Count; ++layer) {
        const bool drop = IsDroppingDrum(layer, mood);
        const float layerRise = drop ? DrumDropRise : mood.dropping ? LayerRiseInDrop : LayerRise;
        layerGains[layer] = Glide(layerGains[layer], LayerPlays(layer, mood) ? 1 : 0, seconds, layerRise,
                                  mood.holding ? LayerFallInHold : LayerFall);
        for (int slot = 0; slot < StemSlotCount; ++slot) {
            float& gain = voiceGains[slot][layer];
            gain = Glide(gain, VoiceTarget(layer, timeline.slots[slot], mood), seconds, drop ? DrumDropRise : VoiceRise,
                         VoiceFall);
        }
    }
}

float StemMix::Gain(int layer, int slot, const StemTimeline& timeline, const StemMood& mood, double now) const {
    const GameplayAdaptiveMusicBank2D* bank = timeline.slots[slot].music.bank;
    const float envelope = IgnoresEnvelope(layer, mood) ? 1 : ScoreEnvelope(layer, slot, timeline, now);
    return layerGains[layer] * voiceGains[slot][layer] * (bank ? bank->LayerLevel(layer) : 1) *
           LayerTransitionGain(layer, slot, timeline, now) * envelope;
}

float StemMix::ScoreEnvelope(int layer, int slot, const StemTimeline& timeline, double now) const {
    // A phase-linked change can loop the old voices past their phrase's end, so their envelope is
    // held and no longer read from the clock.
    const bool frozen =
        slot != timeline.activeSlot && timeline.spare == Spare::Retiring && timeline.Active().fadeIn.phaseLinked;
    return frozen ? retiringEnvelopes[layer] : timeline.slots[slot].Envelope(layer, now);
}

} // namespace Wexmoral::TwoD
