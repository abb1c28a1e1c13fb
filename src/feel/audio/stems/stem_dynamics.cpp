// How the stem player follows the game: menu and fight, the drums' entry, the breaths and the voices' volumes.

#include "engine/scene/time.h"
#include "feel/audio/music_director.h"
#include "feel/audio/stems/adaptive_stem_player.h"
#include "feel/time/first_kill_focus.h"
#include "feel/time/gameplay_time_controller.h"

namespace Wexmoral::TwoD {
namespace {

// Music at or below this volume moves neither the build-up nor the count towards a breath.
constexpr float AudibleVolume = 0.0001f;
// A stall must not use up the build-up unheard.
constexpr double LongestIntroStep = 0.2;

bool IsPlayInterrupted() {
    return FirstKillFocus2D::IsActive() || GameplayTimeController2D::IsPaused();
}

} // namespace

void AdaptiveStemPlayer::EnterCombat() {
    breaths.Cancel(Audio::Now());
    // While a change of bank is wanted, the mood stays as it is. If the new bank fails to load,
    // RequestIsLoaded drops it and calls this again where the fight still needs its entry.
    if (running && BankChangeWanted()) return;

    mood.combat = true;
    mood.menuContinuingCombat = false;
    combatIntroElapsed = 0;
    drums.isFirstDrop = false;
    if (MusicDirector::DrumsUnlocked() && (drums.waitsForBank || drums.time == Never)) ResumeDrumEntry();
}

void AdaptiveStemPlayer::EnterMenu() {
    mood.combat = false;
    // Counting from the next phrase keeps the pattern's melody out of the one under way: in phrase
    // 11 the origin is 12, and the melody's turn comes at number 0.
    mood.menuPhraseOrigin = running ? timeline.Active().phraseIndex + 1 : lastCursor.phraseIndex;
    drums = {};
    breaths.Cancel(Audio::Now());
}

void AdaptiveStemPlayer::BeginFirstKillFocus() {
    // UpdateMood calls UnlockDrums once neither the focus nor a pause is on.
    drums.waitsForFocus = true;
    drums.time = Never;
    breaths.Protect(Audio::Now());
}

void AdaptiveStemPlayer::ResumeDrumEntry() {
    drums.waitsForBank = false;
    drums.waitsForFocus = true;
    if (!IsPlayInterrupted()) UnlockDrums();
}

void AdaptiveStemPlayer::UnlockDrums() {
    if (BankChangeWanted()) {
        drums = {.time = Never, .waitsForBank = true, .isFirstDrop = drums.isFirstDrop};
        return;
    }

    const double now = Audio::Now();
    const double grid = current.Sixteenth() / 2;
    const double origin = running ? timeline.Active().phraseStart : now;
    // The drums enter on a half-sixteenth line at least one step away, counted from the phrase's
    // start. With a step of 0.0625 s and an origin of 0, a `now` of 1.01 gives ceil(17.16) = 18
    // steps, so 1.125 s.
    drums = {.time = origin + grid * std::ceil((now + grid - origin) / grid), .isFirstDrop = true};
    if (running) ScheduleFirstDrumEntry(now);
    breaths.Protect(now);
}

void AdaptiveStemPlayer::ScheduleFirstDrumEntry(double now) {
    for (int slot = 0; slot < StemSlotCount; ++slot) {
        const StemSlot& phrase = timeline.slots[slot];
        if (!phrase.music.arrangement || (slot != timeline.activeSlot && !timeline.NextScheduled())) continue;
        // Drums due at 21.5 s in a phrase begun at 20 enter 1.5 s into it, in line with the other
        // stems. A scheduled phrase that begins after that time has them from its own start.
        const double entry = std::max(drums.time, phrase.phraseStart);
        if (entry <= now || entry >= phrase.PhraseEnd()) continue;

        const auto& variants = phrase.music.bank->layers[StemLayer::Drum];
        voices.Schedule(StemLayer::Drum, slot, variants[phrase.music.arrangement->firstKillDrumVariant], entry,
                        entry - phrase.phraseStart);
    }
}

// These conditions must hold at the phrase's start and on each later tick, since UpdateMood
// cancels the breath, and the phrase's count with it, as soon as one fails.
bool AdaptiveStemPlayer::CanAccumulateBreaths(double now) const {
    const bool drumsPlay = mood.combat && MusicDirector::DrumsUnlocked() && now >= drums.time && !drums.waitsForFocus;
    const bool settled = requested == current && timeline.spare != Spare::NextBank && timeline.spare != Spare::Retiring;
    const auto* scored = timeline.Active().ScorePhrase();
    return drumsPlay && settled && (!scored || scored->allowBreath) && !IsPlayInterrupted() &&
           owner->CurrentMusicTargetVolume() > AudibleVolume;
}

void AdaptiveStemPlayer::ArmPhraseBreath(double now, bool fromItsStart) {
    const StemSlot& phrase = timeline.Active();
    // A phrase joined more than Lead after its start does not count.
    breaths.BeginPhrase(phrase, fromItsStart && now - phrase.phraseStart <= Lead && CanAccumulateBreaths(now), now);
}

void AdaptiveStemPlayer::UpdateMood(double now) {
    // The change of bank that the drums were waiting for may have been called off.
    if (drums.waitsForBank && !BankChangeWanted() && timeline.spare != Spare::NextBank) ResumeDrumEntry();
    if (drums.waitsForFocus && !IsPlayInterrupted()) UnlockDrums();
    if (!CanAccumulateBreaths(now)) breaths.Cancel(now);
    breaths.Update(now);

    if (mood.combat && !GameplayTimeController2D::IsPaused() && owner->CurrentMusicTargetVolume() > AudibleVolume) {
        // After a stall of 3 s the build-up moves on by only 0.2 s.
        combatIntroElapsed += Clamp(now - lastTickTime, 0, LongestIntroStep);
    }

    const double phraseSeconds = current.bank->PhraseSeconds();
    mood.intro = SmoothStep(Progress(combatIntroElapsed, 0, phraseSeconds));
    mood.unlocked = MusicDirector::DrumsUnlocked();
    mood.drumsEntered = mood.unlocked && now >= drums.time;
    mood.holding = IsAdaptiveCombat(owner->Mode()) && (drums.waitsForFocus || (mood.unlocked && now < drums.time));
    // Lasts one phrase's length from the entry itself, not up to the next boundary: with phrases
    // of 4 s, drums that enter at 21.5 s drop until 25.5.
    mood.dropping = drums.isFirstDrop && mood.drumsEntered && now < drums.time + phraseSeconds;
}

void AdaptiveStemPlayer::UpdateVolumes(double now) {
    // The glides move first, since mix.Gain below reads the gains they leave.
    mix.Advance(timeline, mood, Time::UnscaledDelta());
    const float musicVolume = owner->CurrentMusicTargetVolume();

    // The audio thread may mix between two of these writes: what is fading out goes down before the rest comes up.
    const int outgoing = timeline.spare == Spare::Retiring ? timeline.SpareSlot() : timeline.activeSlot;
    // `1 - outgoing` names the other slot only while there are exactly two, numbered 0 and 1.
    for (const int slot : {outgoing, 1 - outgoing}) {
        for (int layer = 0; layer < StemLayer::Count; ++layer) {
            const float handoffGain = handoff.Gain(layer, slot, slot == timeline.activeSlot, now);
            voices.At(layer, slot)
                .SetVolume(musicVolume * mix.Gain(layer, slot, timeline, mood, now) * handoffGain *
                           breaths.LayerGain(layer));
        }
    }
}

} // namespace Wexmoral::TwoD
