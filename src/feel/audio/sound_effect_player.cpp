/*
 * Turns a sound event into a playing voice: a rate limit may drop it, a clip is chosen from the
 * owner's sound set, and volume, pitch and pan are worked out before it starts. Ordinary sounds
 * and heavy core shots draw on separate pools, while stingers and slow-motion cues each have a
 * source of their own. These shared voices are made on demand, so each path that needs one calls
 * `EnsureVoices` first. The variant memory, the clocks and the cached campaign listener persist
 * between calls.
 */
#include "feel/audio/sound_effect_player.h"

#include "core/settings/audio_volume_settings.h"
#include "engine/math/random.h"
#include "engine/scene/world.h"
#include "feel/audio/campaign_sound.h"
#include "feel/audio/gameplay_audio.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float ArenaHalfWidth = 8.4f;

// Enemy weapons fade linearly between these two distances: at 7.5, half way from 2 to 13, the
// factor is 0.825.
constexpr float CampaignEnemyNearDistance = 2;
constexpr float CampaignEnemyFarDistance = 13;
constexpr float CampaignEnemyNearVolume = 0.95f;
constexpr float CampaignEnemyFarVolume = 0.7f;

constexpr int PlayerWeaponPriority = 64;
constexpr int CampaignEnemyWeaponPriority = 144;

constexpr int HeavyCoreSfxSourceCount = 20;
constexpr float HeavyCorePitchMultiplier = 0.91f;

constexpr SoundEvent GiantPistolShot{Sound::GiantFire, 0.9f, {0.99f, 1.005f}};
constexpr float QuietestShot = 0.96f;
constexpr float LoudestShot = 1.03f;
constexpr float ShotLimitSeconds = 0.018f;
constexpr std::size_t MaxShootersRemembered = 256;
constexpr float LaserChargeVolume = 0.56f;

constexpr float AttachmentDepletedDedupeWindow = 0.035f;
constexpr float AttachmentDepletedPositionDedupeDistance = 0.35f;
constexpr std::size_t MaxAttachmentOwnersRemembered = 128;

const EnemyShooter2D* EnemyOf(const SceneObject* shooter) {
    return shooter ? shooter->GetInParents<EnemyShooter2D>() : nullptr;
}

} // namespace

SoundEffectPlayer::SoundEffectPlayer(const GameplayAudio2D& player)
    : owner(player),
      lastWeaponAtBySource(ShotLimitSeconds, MaxShootersRemembered),
      lastAttachmentDepletedAtByOwner(AttachmentDepletedDedupeWindow, MaxAttachmentOwnersRemembered) {
    // No variant has index -1, so the first draw from a slot rules nothing out.
    lastVariants.fill(-1);
}

void SoundEffectPlayer::EnsureVoices() {
    SceneObject& parent = owner.Object();
    // A configured count of 0 or less still gives one voice.
    sfxSources.Ensure(parent, std::max(owner.sfxSourceCount, 1));
    heavyCoreSfxSources.Ensure(parent, HeavyCoreSfxSourceCount);
    if (!stingerSource) stingerSource = CreateChildSource(parent, "StingerSource");
    if (!slowMotionTailSource) {
        slowMotionTailSource = CreateChildSource(parent, "SlowMotionTailSource");
        slowMotionTailSource->priority = 0;
    }
}

void SoundEffectPlayer::Preload() const {
    if (!owner.sounds) return;
    for (const SoundSlot& slot : owner.sounds->Slots()) {
        if (slot.clip) slot.clip->Load();
        for (const AudioClipPtr& variant : slot.variants) {
            if (variant) variant->Load();
        }
    }
}

// The limit comes before the choice of clip, so an event that is held back does not change the
// slot's last variant. One that passes uses up its time even if no clip is found.
void SoundEffectPlayer::Play(const SoundEvent& event, Vec2 position) {
    if (event.limit && !clocks[static_cast<std::size_t>(event.limit->clock)].TryPass(event.limit->seconds)) return;
    PlayPooled(sfxSources, Choose(event), event, position);
}

void SoundEffectPlayer::PlayShot(const ShotSound& shot, Vec2 position, const SceneObject* shooter) {
    // Shots without a shooter share id 0, and so a single limit.
    if (!lastWeaponAtBySource.TryPass(shooter ? shooter->InstanceId() : 0)) return;

    const EnemyShooter2D* enemy = EnemyOf(shooter);
    SoundEvent event = shot.special.value_or(enemy && enemy->FiresGiantPistol() ? GiantPistolShot : PistolShot);
    AudioClipPtr clip = Choose(event);
    if (!clip) clip = Choose(Sound::PistolLight);
    if (!clip && shot.heavyCore) clip = Choose(Sound::HeavyCoreFire);

    // For a plain pistol shot at 0.82 the random factor gives about 0.787 to 0.845, before an
    // enemy's distance lowers it.
    event.volume *= Random::Range(QuietestShot, LoudestShot) * (enemy ? EnemyDistanceFactor(position) : 1);
    event.priority = enemy ? CampaignEnemyWeaponPriority : PlayerWeaponPriority;
    if (shot.heavyCore) {
        event.pitch.min *= HeavyCorePitchMultiplier;
        event.pitch.max *= HeavyCorePitchMultiplier;
    }
    PlayPooled(shot.heavyCore ? heavyCoreSfxSources : sfxSources, clip, event, position);
}

// The voice sits on `lifetimeOwner`, so the returned pointer must not outlive that object. A
// second charge on the same object takes over the same source. Null means there was no clip.
AudioSource* SoundEffectPlayer::PlayLaserCharge(SceneObject& lifetimeOwner, Vec2 position, const SceneObject* shooter) {
    AudioClipPtr clip = Choose(Sound::LaserCharge);
    if (!clip) return nullptr;

    const bool enemy = EnemyOf(shooter);
    AudioSource& voice = lifetimeOwner.GetOrAdd<AudioSource>();
    voice.priority = enemy ? CampaignEnemyWeaponPriority : PlayerWeaponPriority;
    PlayAlone(voice, std::move(clip), LaserChargeVolume * (enemy ? EnemyDistanceFactor(position) : 1), PanAt(position));
    return &voice;
}

bool SoundEffectPlayer::TryPassDepleted(Vec2 position, const SceneObject* attachmentOwner) {
    if (attachmentOwner) return lastAttachmentDepletedAtByOwner.TryPass(attachmentOwner->InstanceId());

    const bool samePlace =
        Distance(position, lastAttachmentDepletedPosition) <= AttachmentDepletedPositionDedupeDistance;
    // Only the last place is remembered: reports at A, B and A again all pass if A and B are far
    // enough apart, however quickly they come.
    if (samePlace && lastAttachmentDepletedAtWithoutOwner.IsWithin(AttachmentDepletedDedupeWindow)) return false;
    lastAttachmentDepletedAtWithoutOwner.Restart();
    lastAttachmentDepletedPosition = position;
    return true;
}

void SoundEffectPlayer::PlaySlowMotionCue(Sound sound, float volume) {
    AudioClipPtr clip = Choose(sound);
    // A cue without a clip leaves the one before it untouched.
    if (!clip) return;
    EnsureVoices();
    PlayAlone(*slowMotionTailSource, std::move(clip), volume, 0);
}

void SoundEffectPlayer::StopSlowMotionCue() {
    // The source does not exist before the first `EnsureVoices`, and a stop may come earlier than
    // that.
    if (slowMotionTailSource) slowMotionTailSource->SetClip(nullptr);
}

void SoundEffectPlayer::PlayStinger(const AudioClipPtr& clip, float volume) {
    EnsureVoices();
    // The stinger volume takes the place of the effects volume here, but the user's effects
    // setting still applies.
    stingerSource->PlayOneShot(clip, OutputVolume(owner.stingerVolume, volume));
}

AudioClipPtr SoundEffectPlayer::Choose(Sound sound) {
    return owner.sounds ? (*owner.sounds)[sound].Choose(lastVariants[static_cast<std::size_t>(sound)]) : nullptr;
}

AudioClipPtr SoundEffectPlayer::Choose(const SoundEvent& event) {
    AudioClipPtr clip = Choose(event.sound);
    for (const std::optional<Sound>& fallback : event.fallbacks) {
        if (!clip && fallback && owner.sounds) clip = (*owner.sounds)[*fallback].clip;
    }
    return clip;
}

void SoundEffectPlayer::PlayPooled(VoicePool& pool, const AudioClipPtr& clip, const SoundEvent& event, Vec2 position) {
    if (!clip) return;
    EnsureVoices();
    AudioSource* voice = pool.Acquire(event.priority);
    // Without a free voice the sound is dropped, not queued.
    if (!voice) return;
    voice->SetPitch(Random::Range(event.pitch.min, event.pitch.max));
    voice->SetPan(PanAt(position));
    voice->PlayOneShot(clip, OutputVolume(owner.sfxVolume, event.volume));
}

// The source may have been used before or belong to another object, so each setting is written
// again before it plays.
void SoundEffectPlayer::PlayAlone(AudioSource& voice, AudioClipPtr clip, float volume, float pan) const {
    voice.SetClip(std::move(clip));
    voice.SetLoop(false);
    voice.SetPitch(1);
    voice.SetPan(pan);
    voice.SetVolume(OutputVolume(owner.sfxVolume, volume));
    voice.Play();
}

float SoundEffectPlayer::OutputVolume(float kindVolume, float eventVolume) const {
    // Only the product is clamped, so a factor above 1 can make up for a lower one: 0.8 * 1.2
    // gives 0.96.
    return Clamp01(owner.masterVolume * kindVolume * Core::AudioVolumeSettings::SfxVolume() * eventVolume);
}

float SoundEffectPlayer::PanAt(Vec2 position) const {
    // At x = 4.2 the pan is half of `maxStereoPan`; from 8.4 outwards it stays at the full value.
    return Clamp(position.x / ArenaHalfWidth, -1, 1) * owner.maxStereoPan;
}

float SoundEffectPlayer::EnemyDistanceFactor(Vec2 position) {
    // The search runs only while the cache is empty, so it is repeated on each call until a
    // listener is found.
    if (!cachedCampaignManager)
        cachedCampaignManager = dynamic_cast<Component*>(World::FindFirst<CampaignListener2D>());
    const auto* listener = dynamic_cast<const CampaignListener2D*>(cachedCampaignManager.Get());
    const std::optional<Vec2> player = listener ? listener->ListenerPosition() : std::nullopt;
    // With no listener or no position the distance counts as 0, so the sound is not treated as far
    // off.
    const float distance = player ? Distance(position, *player) : 0;
    return Lerp(CampaignEnemyNearVolume, CampaignEnemyFarVolume,
                InverseLerp(CampaignEnemyNearDistance, CampaignEnemyFarDistance, distance));
}

} // namespace Wexmoral::TwoD
