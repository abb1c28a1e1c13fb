#pragma once

#include <memory>
#include <optional>

#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "feel/audio/music_mode.h"

namespace Wexmoral {
class AudioClip;
class AudioSource;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

enum class PowerupType2D;
class MusicDirector;
class SoundEffectPlayer;
class SoundSet2D;
struct GameplayMusicSuite2D;

/// The game's one audio player: every gameplay and interface sound, and the music. Each scene brings its own, which
/// takes the music over from the one before. The static entry points find it, or create a silent one.
///
/// A sound's position gives its pan. Rate limits run on unscaled time.
class GameplayAudio2D final : public Component {
public:
    GameplayAudio2D();
    ~GameplayAudio2D() override;

    /// Scales both sounds and music.
    float masterVolume = 1;

    std::shared_ptr<const SoundSet2D> sounds;
    float sfxVolume = 0.86f;
    float stingerVolume = 0.72f;
    /// The pan at the arena's edges.
    float maxStereoPan = 0.33f;
    int sfxSourceCount = 18;

    /// With a suite the player outlives its scene, until the next one's player replaces it.
    std::shared_ptr<const GameplayMusicSuite2D> musicSuite;
    GameplayMusicMode2D musicOnStart = GameplayMusicMode2D::None;
    float musicVolume = 1;
    float slowMotionMusicVolumeMultiplier = 0.65f;

    // For music played as tracks, when the suite has no stems.
    float musicFadeInTime = 0.55f;
    float musicCrossfadeTime = 0.24f;
    float slowMotionMusicPitch = 1;
    bool beatSynchronizedMusicSwitching = true;
    float musicBpm = 96;
    float menuMusicBpm = 120;
    float campaignMusicBpm = 120;
    std::shared_ptr<AudioClip> menuMusicClip, versusMusicClip, campaignMusicClip, bossMusicClip, loadoutMusicClip;

    static GameplayAudio2D& EnsureInstance();

    SoundEffectPlayer& Effects() const { return *effects; }
    MusicDirector& Music() const { return *music; }

    // Weapons

    /// Every charge sounds the same.
    static void PlayWeaponShot(std::optional<PowerupType2D> activePlugin, float charge01, Vec2 position,
                               const SceneObject* shooter = nullptr,
                               std::optional<PowerupType2D> activeMagazine = std::nullopt);
    /// Plays on a source of `lifetimeOwner`, so that the sound goes with it. Null without an owner or a clip.
    static AudioSource* PlayLaserCharge(SceneObject* lifetimeOwner, Vec2 position,
                                        const SceneObject* shooter = nullptr);
    static void StopLaserCharge(AudioSource* voice);
    static void PlayShotgunPump(Vec2 position);
    static void PlayMagazineReloadStarted(Vec2 position);
    static void PlayMagazineReloadReady(Vec2 position);
    static void PlayEchoDelayedShot(Vec2 position);

    // Impacts

    static void PlayFragmentationSplit(Vec2 position);
    static void PlayRicochetBounce(Vec2 position);
    static void PlayWallImpact(Vec2 position);
    static void PlayBumperBounce(Vec2 position);
    static void PlayNonMeleeHit(Vec2 position);
    static void PlayCoverBreak(Vec2 position);
    static void PlayBulletClash(Vec2 position);
    static void PlayBayonetHit(Vec2 position);
    static void PlayMeleeClash(Vec2 position);
    static void PlayCrownPing(Vec2 position);

    // Fighters and their attachments

    static void PlayShieldRecharge(Vec2 position);
    static void PlayParryStart(Vec2 position);
    static void PlayParrySuccess(Vec2 position);
    static void PlayPlayerRespawn(Vec2 position);
    static void PlayAttachmentHit(Vec2 position);
    static void PlayAttachmentDetach(Vec2 position);
    static void PlayAttachmentDepleted(Vec2 position, const SceneObject* owner = nullptr);
    static void PlayPowerupSpawn(Vec2 position);
    static void PlayPowerupPickup(PowerupType2D type, Vec2 position);

    // Enemies

    static void PlayDaggerDash(Vec2 position);
    static void PlayDaggerHit(Vec2 position);
    static void PlayGrenadeFuse(Vec2 position);
    static void PlayGrenadeFuseTick(Vec2 position, float urgency01);
    static void PlayGrenadeExplosion(Vec2 position);
    static void PlayGiantCharge(Vec2 position);
    static void PlayBossModuleTelegraph(Vec2 position);
    static void PlayBossModuleBreak(Vec2 position);
    static void PlayBossPhase(Vec2 position);

    // Screens and maps

    static void PlayLoadoutAttach(Vec2 position);
    static void PlayUiConfirm();
    static void PlayUiBack();
    static void PlayUiLocked();
    static void PlayMapSlide(Vec2 position);

    // Slow motion

    static void PlaySlowMotionEnter();
    /// This and the next two never create a player.
    static void StopSlowMotionCues();
    /// From 0 at normal speed to 1 at the slowest. It ducks the music.
    static void SetSlowMotionFocus(float focus);
    static void SetExternalMusicDuck(float volumeMultiplier);

    // Music. Failures are logged, and the game goes on.

    static void PlayMusic(GameplayMusicMode2D mode);
    static void PlayCampaignMusic(int chapter, bool bossLevel, bool tournamentMap = false, int levelNumber = 0);
    static void PlayVersusMusic(bool tournamentMap);
    static void StopMusic();
    /// The first defeat since launch brings in the drums, after a slow-motion focus if it has a position.
    static void NotifyMusicParticipantDefeated(std::optional<Vec2> deathPosition = std::nullopt);
    /// Start-up hook, first phase: locks the drums again.
    static void ResetAdaptiveMusicSession();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    static GameplayAudio2D* FindInstance();
    /// Makes way for a newer player.
    void Retire();
    void SubscribeToRequests();

    std::unique_ptr<SoundEffectPlayer> effects;
    std::unique_ptr<MusicDirector> music;
    std::vector<Connection> subscriptions;
};

} // namespace Wexmoral::TwoD
