#pragma once

#include "feel/audio/rate_limit.h"
#include "feel/audio/sound_set.h"
#include "feel/audio/voice_pool.h"

namespace Wexmoral::TwoD {

class GameplayAudio2D;

/// The clocks that rate limits run on. Events that name the same one hold each other back.
enum class SoundClock {
    CoverBreak,
    WallImpact,
    Bumper,
    AttachmentHit,
    PowerupSpawn,
    PowerupPickup,
    FragmentationSplit,
    Ricochet,
    GrenadeTick,
    BossTelegraph,
    Ui,
};

/// How an event sounds.
struct SoundEvent {
    struct PitchRange {
        float min = 1;
        float max = 1;
    };
    struct Limit {
        SoundClock clock;
        float seconds;
    };

    Sound sound;
    float volume = 1;
    PitchRange pitch;
    int priority = AudioSource::DefaultPriority;
    std::optional<Limit> limit;
    /// The slots whose single clip stands in, in this order, when `sound` has none.
    std::array<std::optional<Sound>, 2> fallbacks;
};

constexpr float RealisticFirearmPitchMin = 0.995f;
constexpr float RealisticFirearmPitchMax = 1.005f;
constexpr SoundEvent::PitchRange RealisticFirearmPitch{RealisticFirearmPitchMin, RealisticFirearmPitchMax};
constexpr SoundEvent PistolShot{Sound::PistolLight, 0.82f, RealisticFirearmPitch};

/// A weapon's shot, as far as it matters to the ear.
struct ShotSound {
    /// The plugin's sound, if one is active.
    std::optional<SoundEvent> special;
    /// Deeper, and on voices of its own.
    bool heavyCore = false;
};

/// The sound side of the audio player: its voices, and the choice of clip, volume, pitch and pan.
class SoundEffectPlayer {
public:
    explicit SoundEffectPlayer(const GameplayAudio2D& player);

    /// Makes the voices that are missing.
    void EnsureVoices();
    /// Starts decoding every clip, so that none is late at its first use.
    void Preload() const;

    void Play(const SoundEvent& event, Vec2 position);
    void PlayShot(const ShotSound& shot, Vec2 position, const SceneObject* shooter);
    AudioSource* PlayLaserCharge(SceneObject& lifetimeOwner, Vec2 position, const SceneObject* shooter);
    /// Whether an attachment that ran out may be heard: one depletion is often reported twice.
    bool TryPassDepleted(Vec2 position, const SceneObject* attachmentOwner);

    void PlaySlowMotionCue(Sound sound, float volume);
    void StopSlowMotionCue();
    void PlayStinger(const AudioClipPtr& clip, float volume);

private:
    AudioClipPtr Choose(Sound sound);
    AudioClipPtr Choose(const SoundEvent& event);
    void PlayPooled(VoicePool& pool, const AudioClipPtr& clip, const SoundEvent& event, Vec2 position);
    void PlayAlone(AudioSource& voice, AudioClipPtr clip, float volume, float pan) const;
    float OutputVolume(float kindVolume, float eventVolume) const;
    float PanAt(Vec2 position) const;
    float EnemyDistanceFactor(Vec2 position);

    const GameplayAudio2D& owner;

    VoicePool sfxSources{"SfxSource", VoicePool::Ties::Keep};
    VoicePool heavyCoreSfxSources{"HeavyCoreSfxSource", VoicePool::Ties::Replace};
    Ref<AudioSource> stingerSource;
    Ref<AudioSource> slowMotionTailSource;

    std::array<int, SoundCount> lastVariants;
    std::array<RateLimit, static_cast<std::size_t>(SoundClock::Ui) + 1> clocks;
    RateLimitByObject lastWeaponAtBySource;
    RateLimitByObject lastAttachmentDepletedAtByOwner;
    RateLimit lastAttachmentDepletedAtWithoutOwner;
    Vec2 lastAttachmentDepletedPosition;
    Ref<Component> cachedCampaignManager;
};

} // namespace Wexmoral::TwoD
