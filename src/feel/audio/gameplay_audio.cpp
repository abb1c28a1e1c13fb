/*
 * Owns the single audio player and routes the static entry points to its music director and sound
 * effect player. A new player takes over the music in OnCreate, retires the one before and only
 * then subscribes to the core's requests. Later calls reach the current player through `instance`,
 * and most of those that start something create a player if none is found.
 */
#include "feel/audio/gameplay_audio.h"

#include "core/session/gameplay_audio_requests.h"
#include "core/settings/audio_volume_settings.h"
#include "engine/scene/world.h"
#include "feel/audio/audio_output_latency.h"
#include "feel/audio/music_director.h"
#include "feel/audio/sound_effect_player.h"

namespace Wexmoral::TwoD {
namespace {

using Mode = GameplayMusicMode2D;

Ref<GameplayAudio2D> instance;

/// The last chapter's levels 6 to 8 borrow the second chapter's boss music.
bool RevisitsSecondBoss(int chapter, int levelNumber) {
    return chapter == LastMusicChapter && levelNumber >= 6 && levelNumber <= 8;
}

} // namespace

GameplayAudio2D::GameplayAudio2D()
    : effects(std::make_unique<SoundEffectPlayer>(*this)), music(std::make_unique<MusicDirector>(*this)) {}

GameplayAudio2D::~GameplayAudio2D() = default;

GameplayAudio2D* GameplayAudio2D::FindInstance() {
    if (!instance) instance = World::FindFirst<GameplayAudio2D>();
    return instance;
}

GameplayAudio2D& GameplayAudio2D::EnsureInstance() {
    // This covers scenes without a player: the one made here has no sound set and no suite.
    if (!FindInstance()) instance = SceneObject::Create("GameplayAudio2D").Add<GameplayAudio2D>();
    return *instance;
}

void GameplayAudio2D::OnCreate() {
    AudioOutputLatency2D::PrepareBeforePlayback();
    Core::AudioVolumeSettings::Initialize();

    // A search may already have stored this very player before its OnCreate ran. It must not count
    // as its own predecessor, or it would retire itself.
    GameplayAudio2D* previous = instance == this ? nullptr : instance.Get();
    // The handover comes before Retire, which destroys the object that owns the old director.
    music->Initialize(previous ? &previous->Music() : nullptr);
    if (previous) previous->Retire();
    instance = this;

    // Subscribing after the old player has let go keeps a request from being answered twice.
    SubscribeToRequests();
    effects->EnsureVoices();
    effects->Preload();
    // Without a suite the player stays an ordinary object of its scene.
    if (musicSuite) {
        Object().SetParent(nullptr);
        Object().MakePersistent();
    }
}

void GameplayAudio2D::OnStart() {
    if (musicOnStart != Mode::None) PlayMusic(musicOnStart);
}

void GameplayAudio2D::OnUpdate() {
    music->Update();
}

void GameplayAudio2D::OnDestroy() {
    subscriptions.clear();
}

void GameplayAudio2D::Retire() {
    // Cleared here as well as in OnDestroy, so the old player stops answering from this moment,
    // whenever its object really goes.
    subscriptions.clear();
    SetEnabled(false);
    Object().Destroy();
}

void GameplayAudio2D::SubscribeToRequests() {
    namespace Requests = Core::GameplayAudioRequests;
    subscriptions.push_back(Requests::MenuMusicRequested.Connect([] { PlayMusic(Mode::Menu); }));
    subscriptions.push_back(Requests::UiConfirmRequested.Connect(PlayUiConfirm));
    subscriptions.push_back(Requests::UiBackRequested.Connect(PlayUiBack));
    subscriptions.push_back(Requests::UiLockedRequested.Connect(PlayUiLocked));
    subscriptions.push_back(Requests::LoadoutAttachRequested.Connect([] { PlayLoadoutAttach(Vec2::Zero); }));
    // This handler and the next capture `this`, so the connections must not outlive the player.
    subscriptions.push_back(Requests::LanguageSelectionMusicSuppressionChanged.Connect(
        [this](bool suppressed) { music->HandleLanguageSelectionMusicSuppression(suppressed); }));
    subscriptions.push_back(Audio::Get().configurationChanged.Connect(
        [this](bool deviceWasChanged) { music->HandleAudioConfigurationChanged(deviceWasChanged); }));
}

void GameplayAudio2D::StopSlowMotionCues() {
    // Looks at the known player only, without a search, since there is nothing to stop if none has
    // been used.
    if (instance) instance->effects->StopSlowMotionCue();
}

void GameplayAudio2D::SetSlowMotionFocus(float focus) {
    if (GameplayAudio2D* player = FindInstance()) player->music->slowMotionFocus = Clamp01(focus);
}

void GameplayAudio2D::SetExternalMusicDuck(float volumeMultiplier) {
    if (GameplayAudio2D* player = FindInstance()) player->music->externalMusicDuck = Clamp01(volumeMultiplier);
}

void GameplayAudio2D::PlayMusic(Mode mode) {
    try {
        EnsureInstance().music->Play(mode);
    } catch (const std::exception& error) {
        Log::Error("[GameplayAudio2D] Music playback failed for {}: {}", NameOf(mode), error.what());
    }
}

void GameplayAudio2D::PlayCampaignMusic(int chapter, bool bossLevel, bool tournamentMap, int levelNumber) {
    try {
        // Clamped before the test below, so a chapter past the last one follows the last one's
        // rules.
        chapter = Clamp(chapter, FirstMusicChapter, LastMusicChapter);
        // Level 7 of the last chapter plays chapter 2's boss music even when `bossLevel` is false.
        // A tournament map skips this, and the default level number 0 lies outside the range.
        if (!tournamentMap && RevisitsSecondBoss(chapter, levelNumber)) {
            chapter = 2;
            bossLevel = true;
        }
        // The chapter is set before the mode is played, so that Play finds the right one.
        // PlayMusic catches its own failures; the handler below is for this line.
        EnsureInstance().music->SetCampaignChapter(chapter);
        PlayMusic(tournamentMap ? Mode::TournamentCombat : bossLevel ? Mode::CampaignBoss : Mode::CampaignCombat);
    } catch (const std::exception& error) {
        Log::Error("[GameplayAudio2D] Campaign music setup failed: {}", error.what());
    }
}

void GameplayAudio2D::PlayVersusMusic(bool tournamentMap) {
    PlayMusic(tournamentMap ? Mode::TournamentCombat : Mode::VersusCombat);
}

void GameplayAudio2D::StopMusic() {
    EnsureInstance().music->Stop();
}

void GameplayAudio2D::NotifyMusicParticipantDefeated(std::optional<Vec2> deathPosition) {
    if (instance) instance->music->NotifyParticipantDefeated(deathPosition);
}

void GameplayAudio2D::ResetAdaptiveMusicSession() {
    MusicDirector::LockDrums();
}

} // namespace Wexmoral::TwoD
