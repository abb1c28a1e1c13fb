#pragma once

#include "feel/audio/stems/bank_handoff.h"
#include "feel/audio/stems/bank_loader.h"
#include "feel/audio/stems/phrase_breaths.h"
#include "feel/audio/stems/stem_mix.h"
#include "feel/audio/stems/stem_pattern.h"
#include "feel/audio/stems/stem_voices.h"

namespace Wexmoral::TwoD {

class MusicDirector;
struct GameplayMusicSuite2D;

/// Plays a bank's six layers phrase after phrase, each phrase scheduled ahead on the audio clock.
///
/// A request only says what is wanted. Another arrangement of the bank takes over at the next phrase; another bank,
/// once it has loaded, on the next sixteenth. A bank that fails to load leaves the current one playing.
class AdaptiveStemPlayer {
public:
    /// Throws std::logic_error unless the bank is complete.
    AdaptiveStemPlayer(const MusicDirector& director, const GameplayAdaptiveMusicBank2D* bank);

    /// Throws std::logic_error unless bank and arrangement are complete and belong together.
    void RequestArrangement(StemMusic music);
    void RequestCombatArrangement(StemMusic music);
    /// False when there has been no fight yet.
    bool ContinueLastCombatInMenu();

    bool NeedsCombatEntry() const { return !mood.combat && !BankChangeWanted(); }
    /// While a change of bank is pending, the fight's treatment starts with the new bank instead.
    void EnterCombat();
    void EnterMenu();
    /// Holds on the bass until the focus is over, then unlocks the drums.
    void BeginFirstKillFocus();
    /// Brings the drums in on the next thirty-second of the phrase that is far enough away.
    void UnlockDrums();

    /// Once a frame: advances the clock, schedules what comes next and sets the volumes.
    void Tick();
    /// The next tick resumes at the same place, unless other music has been requested.
    void Stop();
    /// Restarts the phrase where it was, after the audio clock jumped or a boundary was missed.
    void Recover();
    void TransferTo(const MusicDirector& next);

    const StemTimeline& Timeline() const { return timeline; }

private:
    using Spare = StemTimeline::Spare;

    /// A place in the music.
    struct Cursor {
        std::int64_t phraseIndex = 0;
        std::int64_t scoreIndex = 0;
        double phase = 0; ///< seconds into the phrase
    };

    struct DrumEntry {
        /// `Never` while they are held back.
        double time = LongAgo;
        bool waitsForFocus = false;
        bool waitsForBank = false;
        /// The entry is the first of the run, which has its own drum variant.
        bool isFirstDrop = false;
    };

    // The phrase clock: adaptive_stem_player.cpp
    bool TryStart(double now);
    void StartAt(double now);
    bool TryCrossBoundary(double now);
    void AdvanceScheduledBoundary(double now);
    void BeginNewBank(double now);
    void EndRetirement();
    /// Once the music is scheduled a phrase ahead, a stem's bytes are held only while a voice plays it or waits to.
    void LetGoOfBankBytes();
    void Schedule(int slot, StemMusic music, Cursor cursor, double startsAt);
    void ScheduleNextPhrase(StemMusic music, std::int64_t scoreIndex);
    StemChoice ChooseStem(const StemSlot& phrase, int layer, double startsAt) const;
    Cursor CursorAt(double now) const;

    // Changes of music: stem_switching.cpp
    bool BankChangeWanted() const { return requested.bank != current.bank; }
    bool RequestIsLoaded();
    void PlanBankSwitch(double now);
    void PlanArrangementChange(double now);
    void PlanBankChange();
    void ScheduleLinkedChange(double startsAt);
    void CancelNext(double now);

    // The music's mood: stem_dynamics.cpp
    void ResumeDrumEntry();
    void ScheduleFirstDrumEntry(double now);
    bool CanAccumulateBreaths(double now) const;
    void ArmPhraseBreath(double now, bool fromItsStart);
    void UpdateMood(double now);
    void UpdateVolumes(double now);

    const MusicDirector* owner;
    /// Keeps the banks and arrangements alive.
    std::shared_ptr<const GameplayMusicSuite2D> suite;
    PhraseBreaths breaths;
    StemVoices voices;
    BankLoader loader;
    BankHandoff handoff;
    StemMix mix;

    StemMusic current;
    StemMusic requested;
    std::optional<StemMusic> lastCombat;

    bool running = false;
    StemTimeline timeline;
    /// Where the last tick was or, while stopped, where to resume.
    Cursor lastCursor;
    double lastTickTime = 0;

    StemMood mood;
    DrumEntry drums;
    double combatIntroElapsed = 0;
};

} // namespace Wexmoral::TwoD
