/*
 * Runs the phrase clock of the adaptive music. One slot sounds while the spare slot holds the next
 * phrase, the first phrase of a new bank, or an old bank that is fading out. `Tick` drives it all:
 * it starts or recovers playback, swaps the slots at a boundary, then fills the spare once it is
 * idle. `Stop` saves a cursor from which a later tick can resume. The slots, `current` and the
 * cursor must agree, so the order of the steps matters.
 */
#include "feel/audio/stems/adaptive_stem_player.h"

#include "feel/audio/music_director.h"
#include "feel/audio/music_suite.h"

namespace Wexmoral::TwoD {
namespace {

// After a longer gap between ticks a breath's timing is lost.
constexpr double LongestSteadyTick = 0.2;
constexpr double PhraseEndMargin = 0.001;
constexpr double DownbeatTolerance = 1e-6;

const GameplayAdaptiveMusicBank2D& RequireComplete(const GameplayAdaptiveMusicBank2D* bank) {
    if (!bank) throw std::logic_error("No adaptive music bank.");
    bank->RequireComplete();
    return *bank;
}

} // namespace

// `breaths` is initialised before `voices`, so a missing or incomplete bank throws before there
// are any voices.
AdaptiveStemPlayer::AdaptiveStemPlayer(const MusicDirector& director, const GameplayAdaptiveMusicBank2D* bank)
    : owner(&director),
      suite(director.Suite()),
      breaths(RequireComplete(bank)),
      voices(director.Object(), suite->musicOutput),
      current{bank},
      requested{bank},
      mood{.combat = IsAdaptiveCombat(director.Mode())} {}

void AdaptiveStemPlayer::TransferTo(const MusicDirector& next) {
    owner = &next;
    // `current` and `requested` still point at their banks and arrangements, so the new suite must
    // keep those alive.
    suite = next.Suite();
    voices.MoveTo(next.Object(), suite->musicOutput);
}

void AdaptiveStemPlayer::Tick() {
    const double now = Audio::Now();
    // The audio clock ran backwards, so the times in the timeline no longer hold.
    if (running && now < lastTickTime) return Recover();
    if (now - lastTickTime > LongestSteadyTick || !CanAccumulateBreaths(now)) breaths.Cancel(now);
    if (!running && !TryStart(now)) return;
    if (now >= timeline.nextBoundary && !TryCrossBoundary(now)) return Recover();
    if (timeline.spare == Spare::Retiring && now >= timeline.Active().fadeIn.End()) EndRetirement();

    // A switch of bank is planned first because it may need the spare slot. The next phrase gets
    // the slot only if it is still idle, which it is not while an old bank fades out.
    PlanBankSwitch(now);
    if (timeline.spare == Spare::Idle) {
        ScheduleNextPhrase(current, timeline.Active().scoreIndex + 1);
        LetGoOfBankBytes();
    }

    UpdateMood(now);
    UpdateVolumes(now);
    // Set last, because the checks above measure the gap from the previous tick.
    lastTickTime = now;
    lastCursor = CursorAt(now);
}

void AdaptiveStemPlayer::Stop() {
    const double now = Audio::Now();
    if (running && now < lastTickTime) {
        // The clock cannot tell the place any more, so the last tick's is kept, just short of the
        // phrase's end.
        lastCursor.phase = std::min(lastCursor.phase, current.bank->PhraseSeconds() - PhraseEndMargin);
    } else if (running) {
        // The boundary may have passed since the last tick. Crossing it first makes the saved
        // cursor belong to the phrase that is now sounding.
        if (timeline.NextScheduled() && now >= timeline.nextBoundary) AdvanceScheduledBoundary(now);
        lastCursor = CursorAt(now);
    }

    running = false;
    timeline.spare = Spare::Idle;
    for (int slot = 0; slot < StemSlotCount; ++slot) voices.Stop(slot);
    // It resumes with no notice. The stopped voices still hold what they played, so only the rest is read again.
    loader.KeepBytes(*current.bank);
    mix.Silence();
    breaths.Silence();
    handoff.Clear();
    drums = {};
}

void AdaptiveStemPlayer::Recover() {
    const double now = Audio::Now();
    if (running && now < lastTickTime) {
        // Moves the drum entry with the clock: after a jump from 105 to 5, an entry due at 107 is
        // due at 7.
        drums.time += now - lastTickTime;
    } else if (timeline.NextScheduled() && now >= timeline.nextBoundary) {
        AdvanceScheduledBoundary(now);
    }

    // `Stop` resets the drums, but a recovery must not lose a pending entry.
    const DrumEntry keptDrums = drums;
    Stop();
    drums = keptDrums;
    // If the bank is not loaded the player stays stopped, and later ticks try to start it.
    if (loader.Load(*current.bank) == ClipState::Loaded) StartAt(now);
}

bool AdaptiveStemPlayer::TryStart(double now) {
    if (!RequestIsLoaded()) return false;
    if (requested != current) {
        current = requested;
        // The saved place belongs to the old music, so the new one begins at its first phrase.
        lastCursor = {};
        loader.KeepOnly({current.bank});
    }
    StartAt(now);
    return true;
}

void AdaptiveStemPlayer::StartAt(double now) {
    timeline.activeSlot = 0;
    timeline.spare = Spare::Idle;
    Schedule(timeline.activeSlot, current, lastCursor, now + Lead);
    timeline.nextBoundary = timeline.Active().PhraseEnd();
    lastTickTime = now;
    running = true;
    // A breath counts from the phrase's start only if playback does not resume in the middle of
    // it.
    ArmPhraseBreath(now, lastCursor.phase <= DownbeatTolerance);
}

bool AdaptiveStemPlayer::TryCrossBoundary(double now) {
    // False also when the next phrase is itself already over. Nothing valid is left to cross into
    // then, and the caller recovers.
    if (!timeline.NextScheduled() || now >= timeline.Other().PhraseEnd()) return false;
    AdvanceScheduledBoundary(now);
    return true;
}

void AdaptiveStemPlayer::AdvanceScheduledBoundary(double now) {
    // Read before `spare` is overwritten. The slot swap below then turns the phrase that was
    // sounding into the spare.
    const bool changesBank = timeline.spare == Spare::NextBank;
    timeline.activeSlot = timeline.SpareSlot();
    timeline.spare = changesBank ? Spare::Retiring : Spare::Idle;
    timeline.nextBoundary = timeline.Active().PhraseEnd();
    current = timeline.Active().music;

    if (changesBank) {
        // The old bank sounds on only in the retiring phrase, whose voices hold their own samples: its other stems
        // go now, not at the fade's end, as at a match's start, where the menu's bank meets the arena's.
        loader.KeepOnly({current.bank, requested.bank});
        BeginNewBank(now);
    } else {
        breaths.CompletePhrase();
    }
    ArmPhraseBreath(now, !changesBank);
}

void AdaptiveStemPlayer::BeginNewBank(double now) {
    const BankFade& fade = timeline.Active().fadeIn;
    breaths.OnBankChanged(*current.bank, now);
    mood.combat = IsAdaptiveCombat(owner->Mode());
    if (mood.combat) mood.menuContinuingCombat = false;

    // A linked bank carries the same music on, so the intro and the first drop are not reset; the
    // old phrase's envelopes freeze where the fade starts.
    if (fade.phaseLinked) {
        mix.FreezeEnvelopes(timeline.Other(), fade.start);
    } else {
        combatIntroElapsed = 0;
        drums.isFirstDrop = false;
    }
    // The flag is cleared even outside combat, so a waiting unlock does not carry over into a
    // later bank.
    if (std::exchange(drums.waitsForBank, false) && mood.combat) UnlockDrums();
}

void AdaptiveStemPlayer::EndRetirement() {
    // The voices must stop before the slot counts as idle, since it may be filled again in the
    // same tick.
    voices.Stop(timeline.SpareSlot());
    timeline.spare = Spare::Idle;
    handoff.Clear();
    loader.KeepOnly({current.bank, requested.bank});
}

void AdaptiveStemPlayer::LetGoOfBankBytes() {
    // A bank that waits to start keeps its files, and the current one may share some with it.
    if (BankChangeWanted()) return;
    // Every phrase from here on is scheduled a phrase ahead, time enough to read its files, but for the first
    // defeat's drums, which come in on the next thirty-second.
    const AudioClip* firstDrop = nullptr;
    if (current.arrangement) {
        firstDrop = current.bank->layers[StemLayer::Drum][current.arrangement->firstKillDrumVariant].get();
    }
    // What it holds from now on is what it holds as it plays.
    if (loader.LetGoOfBytes(*current.bank, firstDrop)) Audio::Get().LogFootprint();
}

void AdaptiveStemPlayer::Schedule(int slot, StemMusic music, Cursor cursor, double startsAt) {
    StemSlot& phrase = timeline.slots[slot];
    // The start is set back by the phase: a start at 20 with phase 3 puts `phraseStart` at 17, so
    // the cursor reads 3 again at 20. `ChooseStem` reads this record, so it must be filled first.
    phrase = {music, cursor.phraseIndex, cursor.scoreIndex, startsAt - cursor.phase};
    voices.Stop(slot);
    for (int layer = 0; layer < StemLayer::Count; ++layer) {
        const StemChoice stem = ChooseStem(phrase, layer, startsAt);
        phrase.phraseGains[layer] = stem.gain;
        voices.Schedule(layer, slot, music.bank->layers[layer][stem.variant], startsAt, cursor.phase);
    }
    mix.BeginPhrase(slot, phrase.phraseGains);
}

void AdaptiveStemPlayer::ScheduleNextPhrase(StemMusic music, std::int64_t scoreIndex) {
    // The phrase index runs on, while the caller picks the score index and so may jump within an
    // arrangement.
    Schedule(timeline.SpareSlot(), music, {timeline.Active().phraseIndex + 1, scoreIndex}, timeline.nextBoundary);
    timeline.spare = Spare::NextPhrase;
}

StemChoice AdaptiveStemPlayer::ChooseStem(const StemSlot& phrase, int layer, double startsAt) const {
    const auto* scored = phrase.ScorePhrase();
    if (!scored) {
        const GameplayMusicMode2D mode = owner->Mode();
        // Tournament fights count as dense only when the suite has no tournament stems of its own.
        const bool dense = mode == GameplayMusicMode2D::CampaignBoss ||
                           (mode == GameplayMusicMode2D::TournamentCombat && !suite->tournamentAdaptiveStems);
        return BuiltInPattern(*phrase.music.bank, layer, phrase.phraseIndex, {owner->CampaignChapter(), dense});
    }

    // The first drop's variant goes to a phrase that starts less than one phrase length from the
    // entry, on either side. With 8-second phrases and an entry at 36, the one that starts at 40
    // gets it. The gain still comes from the score.
    const bool inFirstDrop = layer == StemLayer::Drum && drums.isFirstDrop && MusicDirector::DrumsUnlocked() &&
                             std::abs(drums.time - startsAt) < phrase.music.bank->PhraseSeconds();
    const auto& step = scored->layers[layer];
    return {inFirstDrop ? phrase.music.arrangement->firstKillDrumVariant : step.variant, step.gain};
}

AdaptiveStemPlayer::Cursor AdaptiveStemPlayer::CursorAt(double now) const {
    const StemSlot& phrase = timeline.Active();
    const double length = current.bank->PhraseSeconds();
    // Playback is scheduled a little ahead, so `now` may lie before the phrase's start.
    const double elapsed = std::max(now - phrase.phraseStart, 0.0);
    // Whole phrases that have passed move both indexes on: 19 seconds into 8-second phrases is two
    // phrases further, at phase 3.
    const auto passed = static_cast<std::int64_t>(elapsed / length);
    return {phrase.phraseIndex + passed, phrase.scoreIndex + passed, elapsed - static_cast<double>(passed) * length};
}

} // namespace Wexmoral::TwoD
