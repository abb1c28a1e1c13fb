/*
 * Puts a planned shot into the scene as bullets, a muzzle flash and a sound. FireProjectiles
 * spawns one bullet for each direction of the shot, then a single flash and a single sound for
 * them together. The shot's id and colour are passed on as they stand, so they have to be set
 * beforehand.
 */
#include "combat/weapon/shot_spawning.h"

#include "combat/projectiles/bullet.h"
#include "combat/weapon/shot.h"
#include "combat/weapon/weapon.h"
#include "engine/render/sprite_renderer.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/effects/neon_vfx.h"

namespace Wexmoral::TwoD::ShotSpawning {
namespace {

constexpr float HeavyCoreFlashMultiplier = 1.28f;
constexpr float MinFlashScale = 0.1f;

float FlashScale(const Shot& shot) {
    if (shot.shotgun) return Lerp(1.15f, 1.6f, shot.easedCharge);
    // Triple shot starts slightly larger, at 1.05 instead of 1, but both reach 1.5 at full charge.
    return Lerp(shot.tripleShot ? 1.05f : 1.0f, 1.5f, shot.easedCharge);
}

// The first match wins: a shotgun with rapid fire is reported as a shotgun. The magazine is handed
// to the audio separately.
std::optional<PowerupType2D> SoundedAttachment(const Shot& shot) {
    if (shot.shotgun) return PowerupType2D::Shotgun;
    if (shot.tripleShot) return PowerupType2D::TripleShot;
    if (shot.rapidFire) return PowerupType2D::RapidFire;
    return std::nullopt;
}

} // namespace

void FireProjectiles(const Weapon2D& weapon, const Shot& shot) {
    using enum MuzzlePulse2D::BurstStyle;
    // A heavy core round disrupts magazines only from the main muzzle, so shotgun and triple shot
    // rounds do not.
    const bool disruptsMagazine = shot.IsHeavyCore() && !shot.LeavesUnderbarrel();
    for (const Vec2 direction : shot.Directions()) SpawnBullet(weapon, shot, direction, disruptsMagazine);
    SpawnMuzzleFlash(weapon, shot, shot.color, FlashScale(shot), shot.shotgun ? Wide : Compact);
    GameplayAudio2D::PlayWeaponShot(SoundedAttachment(shot), shot.easedCharge, shot.origin, &weapon.Object(),
                                    shot.magazine);
}

// The direction is the pellet's own, not the shot's. Pellets share the shot's id, and heavy core
// damage is limited per shot only when there are several of them.
void SpawnBullet(const Weapon2D& weapon, const Shot& shot, Vec2 direction, bool disruptsMagazineOnHit) {
    const BulletShot round{
        .owner = weapon.Object(),
        .direction = direction,
        .speed = shot.speed,
        .lifetime = shot.stats.bulletLifetime,
        .damage = shot.damage,
        .color = shot.color,
        .charge01 = shot.charge,
        .shotId = shot.id,
        .behavior = shot.behavior,
        .sourceTemplate = weapon.bulletTemplate,
        .limitHeavyCoreDamagePerShot = shot.IsHeavyCore() && shot.pelletCount > 1,
        .projectileScale = weapon.Modifiers().progressionProjectileScaleMultiplier,
        .ricochetChance = weapon.Modifiers().progressionRicochetChance,
        .colorSemantic = shot.semantic,
        .disruptsMagazineOnHit = disruptsMagazineOnHit,
    };
    Bullet2D::Spawn(round, shot.origin);
}

void SpawnMuzzleFlash(const Weapon2D& weapon, const Shot& shot, Color color, float scale,
                      MuzzlePulse2D::BurstStyle style) {
    // Heavy core enlarges the flash before the lower limit of 0.1 is applied.
    if (shot.IsHeavyCore()) scale *= HeavyCoreFlashMultiplier;
    SceneObject* flash = NeonVfx2D::Spawn(weapon.muzzleFlashTemplate, shot.origin, shot.direction.Angle(), color,
                                          shot.direction, std::max(scale, MinFlashScale));
    if (!flash) return;
    // A neon flash plays the burst style, gaining the pulse component if it has none. A plain
    // sprite is just coloured and ignores the style.
    if (flash->Get<NeonVfx2D>()) {
        flash->GetOrAdd<MuzzlePulse2D>().Play(style);
    } else if (auto* sprite = flash->Get<SpriteRenderer>()) {
        sprite->color = color;
    }
}

} // namespace Wexmoral::TwoD::ShotSpawning
