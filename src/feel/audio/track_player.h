#pragma once

#include "engine/audio/audio_source.h"
#include "feel/audio/music_mode.h"

namespace Wexmoral::TwoD {

class GameplayAudio2D;
class MusicDirector;

/// A looping clip, and the intro that leads into it if it has one.
struct MusicCue {
    AudioClipPtr loop;
    AudioClipPtr intro;
};

/// Plays music as plain tracks. Two sources alternate so that a change crossfades; a third holds the loop that waits
/// behind an intro.
class TrackPlayer {
public:
    explicit TrackPlayer(const MusicDirector& director) : owner(&director) {}

    /// Makes the sources that are missing.
    void EnsureSources();
    void TransferTo(const MusicDirector& next);

    /// From the suite's tracks, else from the player's own clips. It has no loop when the mode has no music.
    MusicCue CueFor(GameplayMusicMode2D mode) const;
    /// Starts loading the cue's clips. Logs and answers false when one has failed.
    bool Warm(const MusicCue& cue) const;
    bool IsPlaying(const AudioClipPtr& loop) const;

    /// Crossfades from what is playing, or fades in.
    void Play(const MusicCue& cue);
    void Stop();
    /// Moves on from an intro that has ended. Every frame, and before a change.
    void UpdateIntro();
    void UpdateFades();

    const AudioClipPtr& CurrentLoop() const { return currentLoop; }
    /// The source of the current track.
    AudioSource& Source() const { return *source; }

private:
    const GameplayAudio2D& Settings() const;
    void StartFromSilence(const MusicCue& cue);
    void CrossfadeTo(const MusicCue& cue);
    void Configure(AudioSource& target, const AudioClipPtr& clip) const;
    /// Plays the cue's loop at once when its intro cannot be scheduled.
    void BeginCue(const MusicCue& cue);
    void ScheduleIntro(const MusicCue& cue);
    void CollapseCrossfade();
    void CancelIntro();
    void AdvanceCrossfade(float targetVolume);
    int StartPosition(const AudioSource& outgoing, const MusicCue& cue) const;
    float BpmOf(const AudioClipPtr& clip) const;
    float CurrentPitch() const;

    const MusicDirector* owner;
    Ref<AudioSource> source;
    /// The track that is fading out, otherwise a spare.
    Ref<AudioSource> secondarySource;
    Ref<AudioSource> introLoopSource;

    AudioClipPtr currentLoop;
    /// On the audio clock, while an intro plays.
    std::optional<double> loopStartsAt;
    bool fadingIn = false;
    std::optional<float> crossfadeElapsed;
};

} // namespace Wexmoral::TwoD
