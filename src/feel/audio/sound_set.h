#pragma once

#include <array>
#include <span>

#include "engine/audio/audio_clip.h"

namespace Wexmoral::TwoD {

/// The slots of a sound set. Several events may share one.
enum class Sound {
    // With variants
    PistolLight,
    TripleShot,
    Shotgun,
    Laser,
    RepulsorFire,
    LaserCharge,
    RicochetBounce,
    BayonetHit,
    DaggerDash,
    DeathBreak,
    WallImpact,
    BumperBounce,
    BulletClash,
    PowerupPickupGeneric,
    PowerupLaserPickup,
    PowerupBayonetPickup,
    // Single
    GiantFire,
    HeavyCoreFire,
    EchoDelayedShot,
    ShotgunPump,
    MagazineReloadStarted,
    MagazineReloadReady,
    GrenadeFuse,
    GrenadeFuseTick,
    GrenadeExplosion,
    ShieldRecharge,
    AttachmentHit,
    AttachmentDetach,
    AttachmentDepleted,
    ParryStart,
    ParrySuccess,
    CrownPing,
    PowerupSpawn,
    LoadoutAttach,
    UiConfirm,
    UiBack,
    UiLocked,
    MapSlide,
    PlayerRespawn,
    GiantCharge,
    BossModuleTelegraph,
    BossModuleBreak,
    BossPhase,
    SlowMotionEnter,
};

constexpr std::size_t SoundCount = static_cast<std::size_t>(Sound::SlowMotionEnter) + 1;

/// Whether the slot draws from a list of variants. The others always play their one clip.
constexpr bool HasVariants(Sound sound) {
    return sound < Sound::GiantFire;
}

struct SoundSlot {
    /// Played when there are no variants.
    AudioClipPtr clip;
    /// Empty unless the slot `HasVariants`.
    std::vector<AudioClipPtr> variants;
    /// A weight that is missing, or not above 0, counts as 1.
    std::vector<float> variantWeights;

    /// A variant drawn by weight, never the one at `last` if there is another, else `clip`. Updates `last`.
    AudioClipPtr Choose(int& last) const;
};

/// What each event plays. An empty slot is silent.
class SoundSet2D {
public:
    /// No clips, and the usual weights.
    SoundSet2D();

    SoundSlot& operator[](Sound sound) { return slots[static_cast<std::size_t>(sound)]; }
    const SoundSlot& operator[](Sound sound) const { return slots[static_cast<std::size_t>(sound)]; }
    std::span<const SoundSlot> Slots() const { return slots; }

private:
    std::array<SoundSlot, SoundCount> slots;
};

} // namespace Wexmoral::TwoD
