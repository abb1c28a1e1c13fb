/*
 * Turns a requested mode into sound along one of two paths: layered stems when the suite has
 * adaptive music, otherwise a looped track with an optional intro. Play picks the path, and Update
 * then moves the pause duck, the menu filter and the active path by the frame's time. Silence is
 * the common way down, also used to hold music back while the language picker is open. A new
 * director can take over the running music of the previous one.
 */
#include "feel/audio/music_director.h"

#include "core/session/gameplay_audio_requests.h"
#include "core/settings/audio_volume_settings.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/audio/music_suite.h"
#include "feel/audio/stems/adaptive_stem_player.h"
#include "feel/time/first_kill_focus.h"
#include "feel/time/gameplay_time_controller.h"
#include "ui/foundation/game_localization.h"

namespace Wexmoral::TwoD {
namespace {

using enum GameplayMusicMode2D;
using Core::GameplayAudioRequests::IsLanguageSelectionMusicSuppressedInScene;
using Core::GameplayAudioRequests::LanguageSelectionMusicSuppressed;

constexpr float PausedVolume = 0.55f;
constexpr float PauseDuckSeconds = 0.2f;
// A new device needs a moment before its clock runs evenly.
constexpr double DeviceRecoveryDelay = 0.2;

// Shared by all directors, so the drums stay in when a new player replaces the old one, until
// LockDrums is called.
bool adaptiveDrumsUnlocked = false;

bool IsMenuOverTheFight() {
    using Reason = GameplayPauseReason2D;
    return (GameplayTimeController2D::PauseReasons() & (Reason::PauseMenu | Reason::Loadout)) != Reason::None;
}

} // namespace

MusicDirector::MusicDirector(const GameplayAudio2D& audioPlayer) : player(audioPlayer) {}

// Defined here, where AdaptiveStemPlayer is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
MusicDirector::~MusicDirector() = default;

bool MusicDirector::DrumsUnlocked() {
    return adaptiveDrumsUnlocked;
}

void MusicDirector::LockDrums() {
    adaptiveDrumsUnlocked = false;
}

SceneObject& MusicDirector::Object() const {
    return player.Object();
}

const std::shared_ptr<const GameplayMusicSuite2D>& MusicDirector::Suite() const {
    return player.musicSuite;
}

bool MusicDirector::UsesAdaptiveStems() const {
    return Suite() && Suite()->HasAdaptiveMusic();
}

bool MusicDirector::SharedMusicTrial() const {
    return UsesAdaptiveStems() || (Suite() && Suite()->continuousMusicTrial);
}

float MusicDirector::CurrentMusicTargetVolume() const {
    // Focus blends the duck in: with a multiplier of 0.5, a focus of 0.5 gives 0.75 and a focus of
    // 1 gives 0.5.
    const float slowMotionDuck = Lerp(1, player.slowMotionMusicVolumeMultiplier, slowMotionFocus);
    return Clamp01(pauseVolume * externalMusicDuck * slowMotionDuck * targetVolume *
                   Core::AudioVolumeSettings::MusicVolume());
}

void MusicDirector::Initialize(MusicDirector* previous) {
    sceneName = World::Get().SceneName();
    // Comes before EnsureSources, which then works on the tracks taken over. The picker check
    // comes last so that it also stops music that was taken over.
    if (previous && Suite() && Suite() == previous->Suite()) TakeOver(*previous);
    tracks.EnsureSources();
    if (LanguageSelectionMusicSuppressed()) Silence();
}

void MusicDirector::TakeOver(MusicDirector& previous) {
    tracks = std::exchange(previous.tracks, TrackPlayer(previous));
    tracks.TransferTo(*this);
    currentMode = std::exchange(previous.currentMode, None);
    deviceRecoveryAt = std::exchange(previous.deviceRecoveryAt, std::nullopt);
    campaignChapter = previous.campaignChapter;
    targetVolume = previous.targetVolume;
    menuToneBlend = previous.menuToneBlend;

    if (previous.stems && UsesAdaptiveStems() && Suite()->SharesAdaptiveConfiguration(*previous.Suite())) {
        stems = std::move(previous.stems);
        stems->TransferTo(*this);
    }
}

void MusicDirector::Update() {
    if (LanguageSelectionMusicSuppressed()) return Silence();

    tracks.EnsureSources();
    if (deviceRecoveryAt && Time::Real() >= *deviceRecoveryAt) RestoreAfterDeviceChange();
    // Moves before the fades and the stems, so a volume they read through CurrentMusicTargetVolume
    // is of this frame.
    UpdatePauseDuck();
    tracks.UpdateIntro();
    UpdateMenuTone();
    if (!UsesAdaptiveStems()) {
        tracks.UpdateFades();
    } else if (stems && currentMode != None) {
        stems->Tick();
    }
}

void MusicDirector::Play(GameplayMusicMode2D mode) {
    tracks.EnsureSources();
    tracks.UpdateIntro();
    if (LanguageSelectionMusicSuppressed()) {
        Defer(mode);
        return Silence();
    }
    deferredMode = None;

    if (mode == LoadoutPause && Suite()) {
        if (currentMode != None) return;
        mode = Menu;
    }
    if (mode == None || (mode == Menu && !UI::GameLocalization::HasConfirmedLanguageSelection())) return Silence();

    if (UsesAdaptiveStems()) {
        PlayAdaptive(mode);
    } else {
        PlayTrack(mode, true);
    }
}

// Menu music is never deferred: the picker asks for it when it closes. Nor does the menu's player resume a fight's.
void MusicDirector::Defer(GameplayMusicMode2D mode) {
    if (mode == Menu) return;
    const bool mayResume = player.musicOnStart == None ? !IsLanguageSelectionMusicSuppressedInScene(sceneName)
                                                       : player.musicOnStart != Menu;
    deferredMode = mayResume ? mode : None;
}

void MusicDirector::Stop() {
    Silence();
    slowMotionFocus = 0;
    deferredMode = None;
}

// Keeps the stem player for later use and leaves deferredMode alone, so Play can defer a mode and
// then call this. Resetting the mode makes the next Play count as a fresh start.
void MusicDirector::Silence() {
    FirstKillFocus2D::Cancel();
    if (stems) stems->Stop();
    tracks.Stop();
    deviceRecoveryAt.reset();
    currentMode = None;
}

void MusicDirector::PlayAdaptive(GameplayMusicMode2D mode) {
    const bool combat = IsAdaptiveCombat(mode);
    if (!combat) FirstKillFocus2D::Cancel();
    const GameplayMusicMode2D previousMode = std::exchange(currentMode, mode);
    targetVolume = Clamp01(player.masterVolume * player.musicVolume);

    const StemMusic music{Suite()->AdaptiveBankFor(mode, campaignChapter),
                          Suite()->ArrangementFor(mode, campaignChapter)};
    if (!stems) stems = std::make_unique<AdaptiveStemPlayer>(*this, music.bank);

    if (combat) {
        stems->RequestCombatArrangement(music);
        // Going from versus to a boss changes the arrangement without a new entry, unless the
        // stems ask for one; coming from the menu or silence enters combat.
        if (!IsAdaptiveCombat(previousMode) || stems->NeedsCombatEntry()) stems->EnterCombat();
    } else {
        // The last fight's music may run on in the menu; the menu's own arrangement is requested
        // when it does not.
        if (!stems->ContinueLastCombatInMenu()) stems->RequestArrangement(music);
        if (previousMode != Menu) stems->EnterMenu();
    }
    stems->Tick();
}

void MusicDirector::PlayTrack(GameplayMusicMode2D mode, bool withIntro) {
    MusicCue cue = tracks.CueFor(mode);
    if (!cue.loop) {
        Log::Error("[GameplayAudio2D] Missing dedicated music clip for mode {}; refusing a silent fallback.",
                   NameOf(mode));
        return;
    }
    // With a shared trial, a change of mode keeps a loop that is already playing; without one, it
    // restarts the track even if the loop is the same.
    if ((mode != currentMode && !SharedMusicTrial()) || !tracks.IsPlaying(cue.loop)) {
        if (!withIntro) cue.intro = nullptr;
        // Returns before the mode is recorded, so a cue that cannot be warmed leaves the old mode
        // in force.
        if (!tracks.Warm(cue)) return;
        targetVolume = Clamp01(player.masterVolume * player.musicVolume);
        tracks.Play(cue);
    }
    currentMode = mode;
}

void MusicDirector::NotifyParticipantDefeated(std::optional<Vec2> position) {
    // A defeat outside adaptive combat does not use up the first entry of the drums.
    if (!stems || !IsAdaptiveCombat(currentMode) || adaptiveDrumsUnlocked) return;
    adaptiveDrumsUnlocked = true;
    if (position && FirstKillFocus2D::TryBegin(*position)) {
        stems->BeginFirstKillFocus();
    } else {
        stems->UnlockDrums();
    }
}

void MusicDirector::HandleLanguageSelectionMusicSuppression(bool suppressed) {
    // Music that was running when the picker opened is not remembered: what starts afterwards was
    // asked for while it was open.
    const GameplayMusicMode2D waiting = std::exchange(deferredMode, None);
    if (suppressed) {
        Silence();
    } else if (waiting != None) {
        Play(waiting);
    }
}

void MusicDirector::HandleAudioConfigurationChanged(bool deviceWasChanged) {
    // A further change pushes the moment back: changes at 10.0 and 10.1 seconds restore at 10.3.
    if (deviceWasChanged && currentMode != None) deviceRecoveryAt = Time::Real() + DeviceRecoveryDelay;
}

void MusicDirector::RestoreAfterDeviceChange() {
    deviceRecoveryAt.reset();
    if (UsesAdaptiveStems()) {
        if (stems) stems->Recover();
        return;
    }

    // Loop, position and mode are read before Silence stops the tracks and resets the mode. During
    // the intro the source holds another clip, so the loop then starts at 0.
    const AudioClipPtr loop = tracks.CurrentLoop();
    const int position = tracks.Source().Clip() == loop ? tracks.Source().Position() : 0;
    const GameplayMusicMode2D mode = currentMode;
    Silence();
    PlayTrack(mode, false);
    if (tracks.Source().Clip() == loop) tracks.Source().SetPosition(position);
}

void MusicDirector::UpdatePauseDuck() {
    const bool ducked = Suite() && IsAdaptiveCombat(currentMode) && IsMenuOverTheFight();
    // The rate is for a full swing between 0 and 1, so the way from 1 to 0.55 takes 0.45 * 0.2 =
    // 0.09 seconds.
    pauseVolume = MoveTowards(pauseVolume, ducked ? PausedVolume : 1, Time::UnscaledDelta() / PauseDuckSeconds);
}

void MusicDirector::UpdateMenuTone() {
    if (!SharedMusicTrial() || !Suite()->musicMixer) return;
    const GameplayMusicSuite2D& suite = *Suite();
    // The blend moves linearly in time and the cutoff follows by ratio: between 16000 Hz and 1000
    // Hz, a blend of 0.5 would give 4000 Hz.
    menuToneBlend =
        MoveTowards(menuToneBlend, currentMode == Menu ? 1 : 0, Time::UnscaledDelta() / suite.ToneTransitionSeconds());

    // The sweep is even in octaves.
    const float cutoff = OpenCutoffHz * std::pow(suite.MenuCutoffHz() / OpenCutoffHz, menuToneBlend);
    // The flag is touched only after a failed Set, so a missing parameter is logged once and not
    // on every update.
    if (!suite.musicMixer->Set(GameplayMusicSuite2D::CutoffParameter, cutoff) &&
        !std::exchange(menuToneErrorReported, true)) {
        Log::Error("[GameplayAudio2D] The music mixer is missing its exposed cutoff parameter.");
    }
}

} // namespace Wexmoral::TwoD
