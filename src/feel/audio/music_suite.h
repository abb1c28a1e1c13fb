#pragma once

#include <optional>

#include "engine/audio/audio_format.h"
#include "engine/audio/mixer_parameters.h"
#include "feel/audio/music_arrangement.h"
#include "feel/audio/music_mode.h"

namespace Wexmoral::TwoD {

/// The music catalogue: what plays in each mode, as adaptive stems or as plain tracks.
struct GameplayMusicSuite2D {
    /// The mixer parameter that holds the low-pass cutoff.
    static constexpr std::string_view CutoffParameter = "MusicCutoffHz";

    struct Track {
        GameplayMusicCue2D cue = GameplayMusicCue2D::Menu;
        /// Optional. Its last sample leads into the loop's first.
        AudioClipPtr intro;
        AudioClipPtr loop;
    };

    struct ChapterArrangement {
        int chapter = 1;
        MusicArrangementPtr normal;
        MusicArrangementPtr boss;
    };

    /// Two arrangements of different banks that can take over from each other in the middle of a phrase.
    struct PhaseLinkedPair {
        MusicArrangementPtr first;
        MusicArrangementPtr second;
        /// For each phrase of one, the phrase of the other that continues it.
        std::vector<int> firstToSecond;
        std::vector<int> secondToFirst;

        bool IsComplete() const;
        std::optional<int> TryMap(const GameplayMusicArrangement2D* from, const GameplayMusicArrangement2D* to,
                                  std::int64_t index) const;
        bool operator==(const PhaseLinkedPair&) const = default;
    };

    std::vector<Track> tracks;
    /// Every mode plays the one track of `sharedTrialCue`...
    bool continuousMusicTrial = false;
    GameplayMusicCue2D sharedTrialCue = GameplayMusicCue2D::ChapterOne;
    /// ...except the first chapter's fights.
    bool independentFirstChapterMusic = false;

    // The banks of modes that have no arrangement.
    MusicBankPtr adaptiveStems;
    MusicBankPtr bossAdaptiveStems;
    MusicBankPtr tournamentAdaptiveStems;

    MusicArrangementPtr menuArrangement;
    MusicArrangementPtr versusArrangement;
    MusicArrangementPtr tournamentArrangement;
    std::vector<ChapterArrangement> chapterArrangements;
    std::vector<PhaseLinkedPair> phaseLinkedPairs;

    std::optional<MixerParameters> musicMixer;
    AudioGroup musicOutput = AudioGroup::Master;
    float menuCutoffHz = OpenCutoffHz;
    /// The time of a full sweep between the open and the menu cutoff.
    float toneTransitionSeconds = 0.5f;

    float MenuCutoffHz() const;
    float ToneTransitionSeconds() const;

    bool HasCustomArrangements() const;
    /// All music then goes through the stem player.
    bool HasAdaptiveMusic() const { return adaptiveStems || HasCustomArrangements(); }
    const GameplayMusicArrangement2D* ArrangementFor(GameplayMusicMode2D mode, int chapter) const;
    const GameplayAdaptiveMusicBank2D* AdaptiveBankFor(GameplayMusicMode2D mode, int chapter = 1) const;
    /// These two may hold repeats.
    std::vector<const GameplayMusicArrangement2D*> Arrangements() const;
    std::vector<const GameplayAdaptiveMusicBank2D*> AdaptiveBanks() const;

    /// The phrase of `to` that continues phrase `sourceIndex` of `from`, if the two are linked.
    std::optional<int> TryPhaseLinkedEntry(const GameplayMusicArrangement2D* from, const GameplayMusicArrangement2D* to,
                                           std::int64_t sourceIndex) const;
    /// Whether stems that were started under one suite can play on under the other.
    bool SharesAdaptiveConfiguration(const GameplayMusicSuite2D& other) const;

    static GameplayMusicCue2D ResolveCue(GameplayMusicMode2D mode, int chapter);
    const Track* Find(GameplayMusicCue2D cue) const;
    const Track* SharedTrialTrack() const { return Find(sharedTrialCue); }
    bool Contains(const AudioClipPtr& clip) const;
};

} // namespace Wexmoral::TwoD
