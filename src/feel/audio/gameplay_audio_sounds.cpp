// What each of the game's events sounds like.

#include "feel/audio/gameplay_audio.h"
#include "feel/audio/sound_effect_player.h"
#include "feel/powerup_type.h"

namespace Wexmoral::TwoD {
namespace {

using Limit = SoundEvent::Limit;

// Brings the triple shot from 0.82 down to 0.738 when a heavy core is loaded.
constexpr float HeavyCoreTripleShotVolumeMultiplier = 0.9f;
/// Above 1: the setting's factors bring it down, and the output is clamped.
constexpr float RepulsorFireVolume = 1.15f;
// The lowest volume in this file, for a sound that bullets can set off very often.
constexpr float WallImpactVolume = 0.22f;

void Play(Vec2 position, const SoundEvent& event) {
    GameplayAudio2D::EnsureInstance().Effects().Play(event, position);
}

// Splits and ricochets share this sound but pass different clocks, so one kind does not use up the
// other's rate limit.
void PlayMetalPoleImpact(Vec2 position, SoundClock clock) {
    Play(position, {.sound = Sound::RicochetBounce,
                    .volume = 0.66f,
                    .pitch = {0.98f, 1.06f},
                    .limit = Limit{clock, 0.025f},
                    .fallbacks = {Sound::WallImpact}});
}

// Gives a plugin's shot its sound. `heavyCore` matters to the triple shot alone, and a plugin
// without a case of its own gets the plain pistol shot, so a new one is audible before it has an
// entry here.
SoundEvent PluginShot(PowerupType2D plugin, bool heavyCore) {
    switch (plugin) {
        case PowerupType2D::TripleShot:
            return {Sound::TripleShot, 0.82f * (heavyCore ? HeavyCoreTripleShotVolumeMultiplier : 1),
                    RealisticFirearmPitch};
        case PowerupType2D::Shotgun: return {Sound::Shotgun, 0.92f, {0.99f, 1.01f}};
        // Rapid fire borrows the triple shot's sound at a lower volume, 0.7 against 0.82, and
        // ignores the heavy core factor.
        case PowerupType2D::RapidFire: return {Sound::TripleShot, 0.7f, RealisticFirearmPitch};
        case PowerupType2D::Laser: return {Sound::Laser, 0.76f};
        case PowerupType2D::Repulsor:
            return {.sound = Sound::RepulsorFire,
                    .volume = RepulsorFireVolume,
                    .pitch = {0.98f, 1.02f},
                    .fallbacks = {Sound::Shotgun}};
        default: return PistolShot;
    }
}

// Bayonet and laser have pickup sounds of their own; every other type shares the generic one.
Sound PickupSound(PowerupType2D type) {
    if (type == PowerupType2D::Bayonet) return Sound::PowerupBayonetPickup;
    return type == PowerupType2D::Laser ? Sound::PowerupLaserPickup : Sound::PowerupPickupGeneric;
}

} // namespace

void GameplayAudio2D::PlayWeaponShot(std::optional<PowerupType2D> activePlugin, float /*charge01*/, Vec2 position,
                                     const SceneObject* shooter, std::optional<PowerupType2D> activeMagazine) {
    // An empty optional differs from both values, so a shot without a plugin counts as firing
    // bullets.
    const bool firesBullets = activePlugin != PowerupType2D::Laser && activePlugin != PowerupType2D::Repulsor;
    // The magazine colours the shot only where bullets leave the barrel: a laser with a heavy core
    // loaded gives false here. No magazine gives false too.
    ShotSound shot{.heavyCore = firesBullets && activeMagazine == PowerupType2D::HeavyCore};
    // Without a plugin `special` stays empty, which leaves the choice of sound to PlayShot.
    if (activePlugin) shot.special = PluginShot(*activePlugin, shot.heavyCore);
    EnsureInstance().Effects().PlayShot(shot, position, shooter);
}

AudioSource* GameplayAudio2D::PlayLaserCharge(SceneObject* lifetimeOwner, Vec2 position, const SceneObject* shooter) {
    // The owner is tested first, so a call without one returns null and does not create a player
    // either.
    return lifetimeOwner ? EnsureInstance().Effects().PlayLaserCharge(*lifetimeOwner, position, shooter) : nullptr;
}

void GameplayAudio2D::StopLaserCharge(AudioSource* voice) {
    // Takes the clip off the source instead of destroying it, because the source belongs to the
    // owner's object. Null is accepted, as PlayLaserCharge can return it.
    if (voice) voice->SetClip(nullptr);
}

void GameplayAudio2D::PlaySlowMotionEnter() {
    // Goes through the cue call and not through Play, so that StopSlowMotionCues has a matching
    // cue to end.
    EnsureInstance().Effects().PlaySlowMotionCue(Sound::SlowMotionEnter, 0.92f);
}

void GameplayAudio2D::PlayFragmentationSplit(Vec2 position) {
    PlayMetalPoleImpact(position, SoundClock::FragmentationSplit);
}

void GameplayAudio2D::PlayRicochetBounce(Vec2 position) {
    PlayMetalPoleImpact(position, SoundClock::Ricochet);
}

void GameplayAudio2D::PlayAttachmentDepleted(Vec2 position, const SceneObject* owner) {
    // The gate takes the owner into account, which a plain rate limit cannot do, so the event
    // below carries no limit. A call that is turned away plays nothing.
    if (!EnsureInstance().Effects().TryPassDepleted(position, owner)) return;
    Play(position, {.sound = Sound::AttachmentDepleted,
                    .volume = 0.7f,
                    .pitch = {0.98f, 1.03f},
                    .priority = 80,
                    .fallbacks = {Sound::AttachmentHit}});
}

void GameplayAudio2D::PlayPowerupPickup(PowerupType2D type, Vec2 position) {
    // For a type that already uses the generic sound the fallback names the same one and adds
    // nothing; it matters for bayonet and laser.
    Play(position, {.sound = PickupSound(type),
                    .volume = 0.64f,
                    .pitch = {0.98f, 1.06f},
                    .limit = Limit{SoundClock::PowerupPickup, 0.045f},
                    .fallbacks = {Sound::PowerupPickupGeneric}});
}

void GameplayAudio2D::PlayGrenadeFuseTick(Vec2 position, float urgency01) {
    // Both ends of the pitch range rise together, so its width stays 0.015. Urgency 0 gives 0.96
    // to 0.975, 0.5 gives 1.07 to 1.085 and 1 gives 1.18 to 1.195. At 0.5 the volume is 0.37.
    const float pitchRise = 0.22f * Clamp01(urgency01);
    Play(position, {.sound = Sound::GrenadeFuseTick,
                    .volume = Lerp(0.28f, 0.46f, urgency01),
                    .pitch = {0.96f + pitchRise, 0.975f + pitchRise},
                    .limit = Limit{SoundClock::GrenadeTick, 0.1f}});
}

void GameplayAudio2D::PlayShotgunPump(Vec2 position) {
    Play(position, {.sound = Sound::ShotgunPump, .volume = 0.72f, .pitch = {0.98f, 1.03f}});
}

void GameplayAudio2D::PlayMagazineReloadStarted(Vec2 position) {
    Play(position, {.sound = Sound::MagazineReloadStarted, .volume = 0.68f, .priority = 88});
}

void GameplayAudio2D::PlayMagazineReloadReady(Vec2 position) {
    Play(position, {.sound = Sound::MagazineReloadReady, .volume = 0.68f, .priority = 80});
}

void GameplayAudio2D::PlayEchoDelayedShot(Vec2 position) {
    // The light pistol sound stands in as fallback, so the delayed shot is still heard as a shot.
    Play(position,
         {.sound = Sound::EchoDelayedShot, .volume = 0.7f, .pitch = {0.99f, 1.03f}, .fallbacks = {Sound::PistolLight}});
}

void GameplayAudio2D::PlayWallImpact(Vec2 position) {
    // The pitch starts at 1 and only goes up, unlike the other impacts here, whose ranges begin
    // below 1.
    Play(position, {.sound = Sound::WallImpact,
                    .volume = WallImpactVolume,
                    .pitch = {1, 1.06f},
                    .limit = Limit{SoundClock::WallImpact, 0.045f}});
}

void GameplayAudio2D::PlayBumperBounce(Vec2 position) {
    Play(position, {.sound = Sound::BumperBounce,
                    .volume = 0.7f,
                    .pitch = {0.95f, 1.08f},
                    .limit = Limit{SoundClock::Bumper, 0.055f}});
}

void GameplayAudio2D::PlayNonMeleeHit(Vec2 position) {
    // Shares sound, volume and pitch with PlayCoverBreak, so a change to one makes the two differ
    // to the ear. Hits carry no rate limit, whereas cover breaks do.
    Play(position, {.sound = Sound::DeathBreak, .volume = 0.8f, .pitch = {0.98f, 1.02f}, .priority = 56});
}

void GameplayAudio2D::PlayCoverBreak(Vec2 position) {
    // The limit keeps several pieces of cover that break together from stacking the same loud
    // sound.
    Play(position, {.sound = Sound::DeathBreak,
                    .volume = 0.8f,
                    .pitch = {0.98f, 1.02f},
                    .priority = 72,
                    .limit = Limit{SoundClock::CoverBreak, 0.045f}});
}

void GameplayAudio2D::PlayBulletClash(Vec2 position) {
    Play(position, {.sound = Sound::BulletClash, .volume = 0.68f, .pitch = {0.96f, 1.05f}, .priority = 72});
}

void GameplayAudio2D::PlayBayonetHit(Vec2 position) {
    Play(position, {.sound = Sound::BayonetHit, .volume = 0.82f, .pitch = {0.96f, 1.05f}});
}

void GameplayAudio2D::PlayMeleeClash(Vec2 position) {
    // The bayonet hit again, pitched down: 0.88 to 0.95 does not overlap the 0.96 to 1.05 of
    // PlayBayonetHit, which keeps a clash distinct from a wound.
    Play(position, {.sound = Sound::BayonetHit, .volume = 1, .pitch = {0.88f, 0.95f}, .priority = 24});
}

void GameplayAudio2D::PlayCrownPing(Vec2 position) {
    Play(position, {.sound = Sound::CrownPing, .volume = 0.82f, .pitch = {0.98f, 1.05f}});
}

void GameplayAudio2D::PlayShieldRecharge(Vec2 position) {
    Play(position, {.sound = Sound::ShieldRecharge, .volume = 0.58f, .pitch = {0.99f, 1.02f}});
}

void GameplayAudio2D::PlayParryStart(Vec2 position) {
    Play(position, {.sound = Sound::ParryStart, .volume = 0.58f, .pitch = {0.99f, 1.03f}, .priority = 80});
}

void GameplayAudio2D::PlayParrySuccess(Vec2 position) {
    Play(position, {.sound = Sound::ParrySuccess,
                    .volume = 0.88f,
                    .pitch = {0.98f, 1.02f},
                    .priority = 32,
                    .fallbacks = {Sound::RicochetBounce}});
}

void GameplayAudio2D::PlayPlayerRespawn(Vec2 position) {
    // Two fallbacks are listed here, the spawn sound ahead of the shield's; their order is the
    // order of preference.
    Play(position, {.sound = Sound::PlayerRespawn,
                    .volume = 0.68f,
                    .pitch = {0.98f, 1.02f},
                    .priority = 80,
                    .fallbacks = {Sound::PowerupSpawn, Sound::ShieldRecharge}});
}

void GameplayAudio2D::PlayAttachmentHit(Vec2 position) {
    // One attack can strike an attachment in quick succession, so these hits share a short limit.
    Play(position, {.sound = Sound::AttachmentHit,
                    .volume = 0.62f,
                    .pitch = {0.96f, 1.06f},
                    .limit = Limit{SoundClock::AttachmentHit, 0.04f}});
}

void GameplayAudio2D::PlayAttachmentDetach(Vec2 position) {
    Play(position, {.sound = Sound::AttachmentDetach, .volume = 0.76f, .pitch = {0.94f, 1.04f}});
}

void GameplayAudio2D::PlayPowerupSpawn(Vec2 position) {
    Play(position, {.sound = Sound::PowerupSpawn,
                    .volume = 0.5f,
                    .pitch = {0.96f, 1.05f},
                    .limit = Limit{SoundClock::PowerupSpawn, 0.08f}});
}

void GameplayAudio2D::PlayDaggerDash(Vec2 position) {
    Play(position, {.sound = Sound::DaggerDash, .volume = 0.68f, .pitch = {0.99f, 1.01f}});
}

void GameplayAudio2D::PlayDaggerHit(Vec2 position) {
    // A third use of the bayonet hit, with a pitch range inside that of PlayBayonetHit and a
    // volume of 0.84 against 0.82.
    Play(position, {.sound = Sound::BayonetHit, .volume = 0.84f, .pitch = {0.97f, 1.04f}});
}

void GameplayAudio2D::PlayGrenadeFuse(Vec2 position) {
    // Has no limit and no urgency: this is the fuse itself, and the accelerating warning comes
    // from PlayGrenadeFuseTick.
    Play(position, {.sound = Sound::GrenadeFuse, .volume = 0.62f, .pitch = {0.98f, 1.02f}});
}

void GameplayAudio2D::PlayGrenadeExplosion(Vec2 position) {
    Play(position,
         {.sound = Sound::GrenadeExplosion, .volume = 1, .pitch = {0.97f, 1.02f}, .fallbacks = {Sound::DeathBreak}});
}

void GameplayAudio2D::PlayGiantCharge(Vec2 position) {
    Play(position, {.sound = Sound::GiantCharge, .volume = 0.62f, .pitch = {0.98f, 1.02f}});
}

void GameplayAudio2D::PlayBossModuleTelegraph(Vec2 position) {
    Play(position, {.sound = Sound::BossModuleTelegraph,
                    .volume = 0.58f,
                    .pitch = {0.98f, 1.02f},
                    .limit = Limit{SoundClock::BossTelegraph, 0.08f}});
}

void GameplayAudio2D::PlayBossModuleBreak(Vec2 position) {
    // Falls back to the sound of a detached attachment, the nearest event to a module breaking
    // off.
    Play(position, {.sound = Sound::BossModuleBreak,
                    .volume = 0.92f,
                    .pitch = {0.97f, 1.02f},
                    .fallbacks = {Sound::AttachmentDetach}});
}

void GameplayAudio2D::PlayBossPhase(Vec2 position) {
    Play(position, {.sound = Sound::BossPhase, .volume = 0.82f, .pitch = {0.99f, 1.01f}});
}

void GameplayAudio2D::PlayLoadoutAttach(Vec2 position) {
    // Also the fallback of PlayUiConfirm. Requests from the core arrive with a zero position, as
    // they carry none.
    Play(position, {.sound = Sound::LoadoutAttach, .volume = 0.58f, .pitch = {0.98f, 1.04f}});
}

void GameplayAudio2D::PlayMapSlide(Vec2 position) {
    Play(position, {.sound = Sound::MapSlide, .volume = 0.64f, .pitch = {0.98f, 1.02f}});
}

void GameplayAudio2D::PlayUiConfirm() {
    // The interface has no place in the arena, so a fixed position gives every press the same pan.
    // The three interface sounds share the Ui clock, so a back that comes at once after a confirm
    // counts against the same limit.
    Play(Vec2::Zero, {.sound = Sound::UiConfirm,
                      .volume = 0.42f,
                      .pitch = {0.99f, 1.02f},
                      .limit = Limit{SoundClock::Ui, 0.025f},
                      .fallbacks = {Sound::LoadoutAttach}});
}

void GameplayAudio2D::PlayUiBack() {
    // Falls back to the confirm sound only; the confirm's own fallback is not part of this event's
    // list.
    Play(Vec2::Zero, {.sound = Sound::UiBack,
                      .volume = 0.4f,
                      .pitch = {0.97f, 1.01f},
                      .limit = Limit{SoundClock::Ui, 0.025f},
                      .fallbacks = {Sound::UiConfirm}});
}

void GameplayAudio2D::PlayUiLocked() {
    // Waits 0.06 against the 0.025 of the other two, so hammering a locked button repeats the
    // sound less densely.
    Play(Vec2::Zero,
         {.sound = Sound::UiLocked, .volume = 0.46f, .pitch = {0.98f, 1.01f}, .limit = Limit{SoundClock::Ui, 0.06f}});
}

} // namespace Wexmoral::TwoD
