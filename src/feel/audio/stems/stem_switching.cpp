// The stem player's changes of arrangement and bank.

#include "feel/audio/music_director.h"
#include "feel/audio/music_suite.h"
#include "feel/audio/stems/adaptive_stem_player.h"

namespace Wexmoral::TwoD {
namespace {

constexpr double LinkedHarmonyFadeSeconds = 0.65;
constexpr double LinkedRhythmFadeSeconds = 0.08;
constexpr double ShortestLinkedFade = 0.01;
// The fade must be over, and its slot free, in time to schedule the following phrase.
constexpr double RoomAfterLinkedFade = 2 * Lead;
constexpr double BoundaryTolerance = 0.001;

bool IsPlayable(StemMusic music) {
    if (!music.bank || !music.bank->IsComplete()) return false;
    // An arrangement names clips by their number within its own bank, so it cannot be played with
    // another.
    return !music.arrangement || (music.arrangement->bank.get() == music.bank && music.arrangement->IsComplete());
}

bool IsTooLateToReschedule(const StemTimeline& timeline, double now) {
    // This close to the boundary, a replacement for the scheduled voices could not be set up a
    // full Lead ahead.
    return timeline.NextScheduled() && now >= timeline.nextBoundary - Lead;
}

} // namespace

void AdaptiveStemPlayer::RequestArrangement(StemMusic music) {
    if (music.bank) music.bank->RequireComplete();
    // `requested` has not changed yet when this throws, so the earlier request stands.
    if (!IsPlayable(music)) throw std::logic_error("Incomplete requested music bank or arrangement.");
    if (music != requested) breaths.Cancel(Audio::Now());
    requested = music;
}

void AdaptiveStemPlayer::RequestCombatArrangement(StemMusic music) {
    RequestArrangement(music);
    // Reached only if the request was accepted, so a refused one never becomes the menu's music.
    lastCombat = music;
}

bool AdaptiveStemPlayer::ContinueLastCombatInMenu() {
    if (!lastCombat) return false;
    RequestArrangement(*lastCombat);
    mood.menuContinuingCombat = true;
    return true;
}

bool AdaptiveStemPlayer::RequestIsLoaded() {
    const ClipState state = loader.Load(*requested.bank);
    if (state == ClipState::Failed && BankChangeWanted()) {
        // The current bank takes the failed one's place.
        requested = current;
        // EnterCombat turns back while a change of bank is wanted, so the fight may still lack its
        // entry. `requested` is replaced first, or it would turn back again.
        if (IsAdaptiveCombat(owner->Mode()) && NeedsCombatEntry()) EnterCombat();
    }
    return state == ClipState::Loaded;
}

void AdaptiveStemPlayer::PlanBankSwitch(double now) {
    // Both slots are in use during the crossfade, so a new request can only load ahead.
    if (timeline.spare == Spare::Retiring) {
        if (requested != current) RequestIsLoaded();
    } else if (BankChangeWanted()) {
        PlanBankChange();
    } else {
        PlanArrangementChange(now);
    }
}

void AdaptiveStemPlayer::PlanArrangementChange(double now) {
    // A change of bank inside the phrase can be called off until the last moment: the old voices are still playing.
    const bool cutsPhraseShort = timeline.nextBoundary < timeline.Active().PhraseEnd() - BoundaryTolerance;
    if (timeline.spare == Spare::NextBank && cutsPhraseShort) CancelNext(now);

    const bool alreadyScheduled = timeline.spare == Spare::NextPhrase && timeline.Other().music == requested;
    if (alreadyScheduled || IsTooLateToReschedule(timeline, now)) return;
    if (requested == current) return CancelNext(now);

    std::int64_t entry = timeline.Active().phraseIndex + 1;
    if (requested.arrangement) {
        // The new phrase takes the place of the scheduled one, so it is matched with that one's
        // clips, or with the playing ones if none is scheduled. This has to come before CancelNext
        // stops the spare's voices.
        const int slot = timeline.spare == Spare::NextPhrase ? timeline.SpareSlot() : timeline.activeSlot;
        entry = MatchingScoreEntry(*requested.arrangement, voices.At(StemLayer::Bass, slot).Clip(),
                                   voices.At(StemLayer::Backing, slot).Clip(), entry);
    }
    CancelNext(now);
    ScheduleNextPhrase(requested, entry);
}

void AdaptiveStemPlayer::PlanBankChange() {
    if (timeline.spare == Spare::NextBank && timeline.Other().music == requested) return;
    if (!RequestIsLoaded()) return;
    const double now = Audio::Now();
    if (IsTooLateToReschedule(timeline, now)) return;

    const StemSlot& playing = timeline.Active();
    const bool linked = mood.combat && IsAdaptiveCombat(owner->Mode()) &&
                        suite->TryPhaseLinkedEntry(current.arrangement, requested.arrangement, playing.scoreIndex);
    const double sixteenth = current.Sixteenth();
    // An unrelated bank leaves the old one half a beat to make its exit.
    const double earliest = now + Lead + (linked ? 0 : sixteenth / 2);
    // The first sixteenth line at or after `earliest`: with a sixteenth of 0.125 s, 1.17 s into
    // the phrase is 9.36 steps, so the change falls on step 10, at 1.25 s.
    const double onGrid = playing.phraseStart + sixteenth * std::ceil((earliest - playing.phraseStart) / sixteenth);
    const double startsAt = std::min(onGrid, playing.PhraseEnd());
    // The phrase's end, which caps the start, may be closer than Lead. A later call then tries
    // again.
    if (startsAt < now + Lead) return;

    // Comes before the new plan is written, because it stops the spare slot, ends an earlier
    // hand-off and sets back `spare` and `nextBoundary`.
    CancelNext(now);
    if (linked) {
        ScheduleLinkedChange(startsAt);
    } else {
        Schedule(timeline.SpareSlot(), requested, {}, startsAt);
        timeline.slots[timeline.SpareSlot()].fadeIn = {.start = startsAt};
        handoff.Begin(timeline.activeSlot, now, startsAt, sixteenth);
    }
    timeline.spare = Spare::NextBank;
    timeline.nextBoundary = startsAt;
}

void AdaptiveStemPlayer::ScheduleLinkedChange(double startsAt) {
    const StemSlot& playing = timeline.Active();
    const int sixteenths = RoundToInt((startsAt - playing.phraseStart) / current.Sixteenth());
    // A start on the phrase's end becomes one phrase on at phase 0. The place is carried over in
    // sixteenths, not seconds, so that it stays the same step even if the banks' sixteenths differ
    // in length.
    const int phrasesOn = sixteenths / SixteenthsPerPhrase;
    const Cursor entry{.phraseIndex = playing.phraseIndex + phrasesOn,
                       .scoreIndex = *suite->TryPhaseLinkedEntry(current.arrangement, requested.arrangement,
                                                                 playing.scoreIndex + phrasesOn),
                       .phase = sixteenths % SixteenthsPerPhrase * requested.Sixteenth()};
    Schedule(timeline.SpareSlot(), requested, entry, startsAt);

    const double room = requested.bank->PhraseSeconds() - entry.phase - RoomAfterLinkedFade;
    // Entered 3 s into a phrase of 4 s, the fade has 1 s less two Leads. With no room left it
    // shrinks to 0.01 s.
    const double harmonyFade = Clamp(room, ShortestLinkedFade, LinkedHarmonyFadeSeconds);
    timeline.slots[timeline.SpareSlot()].fadeIn = {.start = startsAt,
                                                   .harmonySeconds = harmonyFade,
                                                   .rhythmSeconds = std::min(LinkedRhythmFadeSeconds, harmonyFade),
                                                   .phaseLinked = true};
    // The old phrase starts over if it would end before the crossfade does.
    voices.SetLooping(timeline.activeSlot, startsAt + harmonyFade > playing.PhraseEnd());
}

void AdaptiveStemPlayer::CancelNext(double now) {
    // A linked change may have set the playing phrase to loop. Left on, it would repeat instead of
    // ending.
    voices.SetLooping(timeline.activeSlot, false);
    // This would cut off an old bank still fading out, so it must not run while the spare is
    // Retiring. PlanBankSwitch makes no plans in that state.
    voices.Stop(timeline.SpareSlot());
    handoff.Cancel(now);
    timeline.spare = Spare::Idle;
    timeline.nextBoundary = timeline.Active().PhraseEnd();
}

} // namespace Wexmoral::TwoD
