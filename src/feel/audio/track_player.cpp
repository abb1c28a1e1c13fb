/*
 * Picks a loop and an optional intro for a music mode and plays them on up to three sources, which
 * swap roles instead of copying their contents. Play first settles a running crossfade and cancels
 * a waiting intro, then crossfades if the current source still sounds or else starts from silence.
 * UpdateIntro and UpdateFades carry the change on over the following frames. Two optionals hold
 * that state: loopStartsAt is empty when no loop waits behind an intro, crossfadeElapsed when no
 * crossfade runs. EnsureSources has to come before playback, which uses the sources without a null
 * check.
 */
#include "feel/audio/track_player.h"

#include "core/session/game_config.h"
#include "engine/scene/time.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/audio/music_director.h"
#include "feel/audio/music_suite.h"
#include "feel/audio/voice_pool.h"

namespace Wexmoral::TwoD {
namespace {

using Mode = GameplayMusicMode2D;

constexpr double IntroLead = 0.05;
// Floors in seconds for the configured fade times, so that a setting of 0 does not lead to a
// division by zero.
constexpr float ShortestCrossfade = 0.08f;
constexpr float ShortestFadeIn = 0.01f;
constexpr float PitchChangePerSecond = 3.5f;
constexpr float SameTempoTolerance = 0.01f;
constexpr float SettledTolerance = 0.001f;

void Silence(AudioSource* source) {
    if (!source) return;
    source->Stop();
    source->SetVolume(0);
}

// A chapter of 0 or less stands for the one selected in the game config. In the trial without
// adaptive music the modes share one track, except campaign combat up to FirstMusicChapter when
// the suite keeps that music independent.
const GameplayMusicSuite2D::Track* SuiteTrackFor(const GameplayMusicSuite2D* suite, Mode mode, int campaignChapter) {
    if (!suite || mode == Mode::None) return nullptr;
    const int chapter = campaignChapter > 0 ? campaignChapter : Core::GameConfig::SelectedCampaignChapter();
    const bool independent =
        mode == Mode::CampaignCombat && suite->independentFirstChapterMusic && chapter <= FirstMusicChapter;
    const bool shared = suite->continuousMusicTrial && !suite->HasAdaptiveMusic() && !independent;
    return shared ? suite->SharedTrialTrack() : suite->Find(GameplayMusicSuite2D::ResolveCue(mode, chapter));
}

AudioClipPtr FallbackClip(const GameplayAudio2D& player, Mode mode) {
    switch (mode) {
        case Mode::Menu: return player.menuMusicClip;
        case Mode::VersusCombat:
        case Mode::TournamentCombat: return player.versusMusicClip;
        case Mode::CampaignCombat: return player.campaignMusicClip;
        case Mode::LoadoutPause: return player.loadoutMusicClip ? player.loadoutMusicClip : player.campaignMusicClip;
        case Mode::CampaignBoss: return player.bossMusicClip;
        default: return nullptr;
    }
}

} // namespace

const GameplayAudio2D& TrackPlayer::Settings() const {
    return owner->Player();
}

void TrackPlayer::EnsureSources() {
    if (!source) source = CreateChildSource(owner->Object(), "MusicSource_A");
    if (!secondarySource) secondarySource = CreateChildSource(owner->Object(), "MusicSource_B");
    // Only a suite's track can bring an intro, so the third source is not made without a suite.
    if (!introLoopSource && owner->Suite())
        introLoopSource = CreateChildSource(owner->Object(), "MusicSource_IntroLoop");
}

// Only the owner and the parents change. Clips, volumes and fade state stay as they are, while
// settings and target volume come from the new director from here on.
void TrackPlayer::TransferTo(const MusicDirector& next) {
    owner = &next;
    for (AudioSource* moved : {source, secondarySource, introLoopSource}) {
        if (moved) moved->Object().SetParent(&next.Object());
    }
}

MusicCue TrackPlayer::CueFor(Mode mode) const {
    const auto* track = SuiteTrackFor(owner->Suite().get(), mode, owner->CampaignChapter());
    // In the shared trial a suite track is taken even without a loop, so the cue then has no loop
    // instead of falling back to the player's own clip.
    if (track && (track->loop || owner->SharedMusicTrial())) return {track->loop, track->intro};
    return {FallbackClip(Settings(), mode)};
}

bool TrackPlayer::Warm(const MusicCue& cue) const {
    for (const AudioClipPtr& clip : {cue.loop, cue.intro}) {
        if (owner->Suite() && clip && clip->Load() == ClipState::Failed) {
            Log::Error("[GameplayAudio2D] Could not prepare music: {}", clip->Name());
            return false;
        }
    }
    return true;
}

bool TrackPlayer::IsPlaying(const AudioClipPtr& loop) const {
    // During an intro the source holds the intro's clip, so the loop is also compared with
    // currentLoop. A waiting loop counts as playing because the intro may already have ended
    // before UpdateIntro makes the swap.
    return (source->Clip() == loop || currentLoop == loop) && (source->IsPlaying() || crossfadeElapsed || loopStartsAt);
}

void TrackPlayer::Play(const MusicCue& cue) {
    // This leaves the surviving track of a crossfade in `source`, which is the one the test below
    // asks about.
    CollapseCrossfade();
    CancelIntro();
    if (source->IsPlaying()) {
        CrossfadeTo(cue);
    } else {
        StartFromSilence(cue);
    }
    Audio::Get().LogFootprint();
}

void TrackPlayer::Stop() {
    CancelIntro();
    Silence(source);
    Silence(secondarySource);
    currentLoop = nullptr;
    fadingIn = false;
    crossfadeElapsed.reset();
}

void TrackPlayer::StartFromSilence(const MusicCue& cue) {
    Stop();
    fadingIn = Settings().musicFadeInTime > 0;
    Configure(*source, cue.intro ? cue.intro : cue.loop);
    source->SetVolume(fadingIn ? 0 : owner->CurrentMusicTargetVolume());
    BeginCue(cue);
}

void TrackPlayer::CrossfadeTo(const MusicCue& cue) {
    // The track that was playing becomes the secondary one and the spare takes the new cue.
    // StartPosition therefore reads the outgoing track from secondarySource. Volume and position
    // are set before BeginCue, so the new track enters unheard and at the right place.
    std::swap(source, secondarySource);
    Configure(*source, cue.intro ? cue.intro : cue.loop);
    source->SetVolume(0);
    source->SetPosition(StartPosition(*secondarySource, cue));
    BeginCue(cue);
    fadingIn = false;
    crossfadeElapsed = 0;
}

void TrackPlayer::Configure(AudioSource& target, const AudioClipPtr& clip) const {
    target.SetClip(clip);
    target.SetPitch(CurrentPitch());
    target.SetLoop(true);
    target.SetGroup(owner->SharedMusicTrial() ? owner->Suite()->musicOutput : AudioGroup::Master);
}

void TrackPlayer::BeginCue(const MusicCue& cue) {
    currentLoop = cue.loop;
    if (!cue.intro) return source->Play();
    try {
        ScheduleIntro(cue);
    } catch (const std::exception& error) {
        // Cancelling comes first because it empties loopStartsAt, which would otherwise make
        // Configure hold the pitch at 1.
        CancelIntro();
        Configure(*source, cue.loop);
        source->Play();
        Log::Warning("[GameplayAudio2D] Intro scheduling unavailable; playing the loop. {}", error.what());
    }
}

// The loop's first frame follows the intro's last on the audio clock.
void TrackPlayer::ScheduleIntro(const MusicCue& cue) {
    // With the clock at 10 s and an intro of 4 s, the intro starts at 10.05 and the loop at 14.05.
    // loopStartsAt is set before the loop's source is configured, so that source also gets a pitch
    // of 1.
    const double introStartsAt = Audio::Now() + IntroLead;
    loopStartsAt = introStartsAt + cue.intro->Seconds();
    // Undoes the looping that Configure has set, or the intro would repeat underneath its loop.
    source->SetLoop(false);
    source->SetPitch(1);
    source->PlayScheduled(introStartsAt);
    Configure(*introLoopSource, cue.loop);
    introLoopSource->SetVolume(owner->CurrentMusicTargetVolume());
    introLoopSource->PlayScheduled(*loopStartsAt);
}

void TrackPlayer::UpdateIntro() {
    if (!loopStartsAt) return;
    introLoopSource->SetVolume(owner->CurrentMusicTargetVolume());
    if (Audio::Now() < *loopStartsAt) return;
    // The swap must come before CancelIntro, which silences introLoopSource. By then that is the
    // finished intro and not the loop that has just begun.
    std::swap(source, introLoopSource);
    CancelIntro();
}

void TrackPlayer::CancelIntro() {
    if (loopStartsAt) Silence(introLoopSource);
    loopStartsAt.reset();
}

void TrackPlayer::CollapseCrossfade() {
    if (!crossfadeElapsed) return;
    crossfadeElapsed.reset();
    // The louder track survives. The two volumes are equal half way through the fade, so a change
    // before that point goes back to the old track and a later one keeps the new. A new track that
    // has already stopped gives way as well.
    if (!source->IsPlaying() || secondarySource->Volume() > source->Volume()) std::swap(source, secondarySource);
    Silence(secondarySource);
    source->SetVolume(owner->CurrentMusicTargetVolume());
}

void TrackPlayer::UpdateFades() {
    const float volume = owner->CurrentMusicTargetVolume();
    const float pitch = CurrentPitch();
    for (AudioSource* track : {source, secondarySource}) {
        // Pitch moves by at most 3.5 a second in unscaled time, so going from 1 to 0.65 takes 0.1
        // s. Both sources move, which keeps the two tracks of a crossfade under the same rule.
        track->SetPitch(MoveTowards(track->Pitch(), pitch, PitchChangePerSecond * Time::UnscaledDelta()));
    }
    // A crossfade sets both volumes itself, so the fade-in below must not run in the same frame.
    if (crossfadeElapsed) return AdvanceCrossfade(volume);
    if (!source->IsPlaying()) return;

    // The step is sized for the full range of 0..1. With a fade-in time of 2 s, a target volume of
    // 0.5 is reached after 1 s.
    const float fadeStep = Time::UnscaledDelta() / std::max(Settings().musicFadeInTime, ShortestFadeIn);
    source->SetVolume(fadingIn ? MoveTowards(source->Volume(), volume, fadeStep) : volume);
    // The fade-in ends only when volume and pitch have both arrived. Both then snap to their exact
    // targets.
    if (std::abs(source->Volume() - volume) <= SettledTolerance &&
        std::abs(source->Pitch() - pitch) <= SettledTolerance) {
        source->SetVolume(volume);
        source->SetPitch(pitch);
        fadingIn = false;
    }
}

// Equal power, because the two tracks have nothing in common.
void TrackPlayer::AdvanceCrossfade(float targetVolume) {
    *crossfadeElapsed += Time::UnscaledDelta();
    const float progress = Clamp01(*crossfadeElapsed / std::max(Settings().musicCrossfadeTime, ShortestCrossfade));
    // Half way, sine and cosine are both about 0.707 and their squares add up to 1. With a target
    // of 0.8 each track then plays at about 0.57.
    source->SetVolume(targetVolume * std::sin(progress * Pi / 2));
    secondarySource->SetVolume(targetVolume * std::cos(progress * Pi / 2));
    // The clamp yields exactly 1 once the time is up, so the comparison needs no tolerance.
    if (progress == 1) CollapseCrossfade();
}

// A loop of the same tempo comes in as far through its length as the old one had come.
int TrackPlayer::StartPosition(const AudioSource& outgoing, const MusicCue& cue) const {
    const float bpm = BpmOf(cue.loop);
    // A tempo of 0 means unknown, which is what BpmOf answers for the suite's clips, and it does
    // not count as a match.
    const bool sameTempo = bpm > 0 && std::abs(bpm - BpmOf(outgoing.Clip())) <= SameTempoTolerance;
    if (!sameTempo || cue.intro || !Settings().beatSynchronizedMusicSwitching) return 0;
    // Frame 120000 of 480000 is a quarter, so a loop of 240000 frames starts at 60000. The cast
    // matters: an integer division would give 0 for a position inside the clip.
    return RoundToInt(static_cast<double>(outgoing.Position()) / outgoing.Clip()->Format().frames *
                      cue.loop->Format().frames);
}

float TrackPlayer::BpmOf(const AudioClipPtr& clip) const {
    const GameplayAudio2D& player = Settings();
    if (owner->Suite() && owner->Suite()->Contains(clip)) return 0;
    if (clip == player.menuMusicClip) return player.menuMusicBpm;
    return clip == player.campaignMusicClip ? player.campaignMusicBpm : player.musicBpm;
}

// An intro keeps its pace, or it would not end where its loop is scheduled.
float TrackPlayer::CurrentPitch() const {
    // With a slow-motion pitch of 0.8, a focus of 0.5 gives 0.9.
    return loopStartsAt ? 1 : Lerp(1, Settings().slowMotionMusicPitch, owner->slowMotionFocus);
}

} // namespace Wexmoral::TwoD
