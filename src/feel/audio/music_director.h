#pragma once

#include <memory>
#include <optional>
#include <string>

#include "feel/audio/track_player.h"

namespace Wexmoral::TwoD {

class AdaptiveStemPlayer;
struct GameplayMusicSuite2D;

/// The music side of the audio player. It turns a mode into stems or a track, ducks and filters it, keeps it silent
/// under the language picker and restores it after the sound device changed.
class MusicDirector {
public:
    explicit MusicDirector(const GameplayAudio2D& audioPlayer);
    ~MusicDirector();

    /// 0..1. It ducks the music and bends a track's pitch.
    float slowMotionFocus = 0;
    float externalMusicDuck = 1;

    /// Whether the first defeat since launch has brought in the drums.
    static bool DrumsUnlocked();
    static void LockDrums();

    const GameplayAudio2D& Player() const { return player; }
    SceneObject& Object() const;
    const std::shared_ptr<const GameplayMusicSuite2D>& Suite() const;
    bool UsesAdaptiveStems() const;
    /// Whether the music runs on from mode to mode, through the suite's mixer.
    bool SharedMusicTrial() const;

    /// `None` is silence.
    GameplayMusicMode2D Mode() const { return currentMode; }
    /// 0 until campaign music is asked for.
    int CampaignChapter() const { return campaignChapter; }
    void SetCampaignChapter(int chapter) { campaignChapter = chapter; }
    float CurrentMusicTargetVolume() const;
    const TrackPlayer& Tracks() const { return tracks; }
    /// Null until adaptive music has been started.
    const AdaptiveStemPlayer* Stems() const { return stems.get(); }

    /// When the player is created. It takes over the music of `previous` if that has the very same suite.
    void Initialize(MusicDirector* previous);
    void Update();

    /// Throws std::logic_error when the suite's music for the mode is incomplete.
    void Play(GameplayMusicMode2D mode);
    /// Also forgets music that waits for the language picker.
    void Stop();
    void NotifyParticipantDefeated(std::optional<Vec2> position);
    void HandleLanguageSelectionMusicSuppression(bool suppressed);
    void HandleAudioConfigurationChanged(bool deviceWasChanged);

private:
    void TakeOver(MusicDirector& previous);
    void Defer(GameplayMusicMode2D mode);
    void Silence();
    void PlayAdaptive(GameplayMusicMode2D mode);
    void PlayTrack(GameplayMusicMode2D mode, bool withIntro);
    void RestoreAfterDeviceChange();
    void UpdatePauseDuck();
    void UpdateMenuTone();

    const GameplayAudio2D& player;
    std::string sceneName;
    TrackPlayer tracks{*this};
    std::unique_ptr<AdaptiveStemPlayer> stems;

    GameplayMusicMode2D currentMode = GameplayMusicMode2D::None;
    /// What starts when the language picker closes.
    GameplayMusicMode2D deferredMode = GameplayMusicMode2D::None;
    int campaignChapter = 0;
    float targetVolume = 0;
    float pauseVolume = 1;
    /// From 0 (open) to 1 (the menu's cutoff).
    float menuToneBlend = 0;
    bool menuToneErrorReported = false;
    /// In real time.
    std::optional<double> deviceRecoveryAt;
};

} // namespace Wexmoral::TwoD
