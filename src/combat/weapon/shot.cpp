/*
 * Works out what a weapon fires from its stats, settings, modifiers, attachment charges and charge
 * level. Plan first settles the kind of shot, and the helpers for damage, timing, recoil and beam
 * then read those flags and fill in the numbers. The remaining methods derive directions, magazine
 * use and colours from the finished shot.
 */
#include "combat/weapon/shot.h"

#include "combat/projectiles/bullet.h"
#include "combat/weapon/weapon.h"

namespace Wexmoral::TwoD {
namespace {

using Semantic = ProjectileColorSemantic2D;

// This floor applies before the heavy core multiplier, so a heavy core shot cannot go below 0.066.
constexpr float MinCooldown = 0.05f;
constexpr float RapidFireCooldownMultiplier = 0.52f;
constexpr float MinBurstInterval = 0.02f;
/// A laser with rapid fire sends its three beams as fast as a burst can go.
constexpr float TripleShotLaserRapidBurstInterval = MinBurstInterval;
constexpr float ShotgunTotalSpread = 34;
constexpr float PelletSpeedMultiplier = 0.92f;
constexpr float HeavyCoreCooldownMultiplier = 1.32f;
constexpr float HeavyCoreImpulseMultiplier = 1.3f;
constexpr float HeavyCoreTorqueMultiplier = 1.15f;
constexpr float HeavyCoreLaserWidthMultiplier = 1.6f;
constexpr float FullChargeBrightness = 1.45f;

// An empty magazine, or a kind that does not change the round, such as rapid fire, gives a
// standard bullet.
BulletBehavior2D BulletBehaviorForMagazine(std::optional<PowerupType2D> magazine) {
    if (magazine == PowerupType2D::HeavyCore) return BulletBehavior2D::HeavyCore;
    if (magazine == PowerupType2D::Afterburn) return BulletBehavior2D::Afterburn;
    if (magazine == PowerupType2D::Fragmentation) return BulletBehavior2D::Fragmentation;
    if (magazine == PowerupType2D::Ricochet) return BulletBehavior2D::Ricochet;
    return BulletBehavior2D::Standard;
}

// The first match wins, so rapid fire hides the other tints. Heavy core is read from the magazine
// because a laser keeps the standard behavior and would otherwise miss its tint.
Semantic SemanticOf(const Shot& shot) {
    if (shot.rapidFire) return Semantic::RapidFire;
    if (shot.magazine == PowerupType2D::HeavyCore) return Semantic::HeavyCore;
    if (shot.behavior != BulletBehavior2D::Standard) return ColorSemanticForBehavior(shot.behavior);
    return shot.traction ? Semantic::Traction : Semantic::Identity;
}

// A repulsor overrules laser and echo, while shotgun and triple shot may stay set beside it. The
// semantic comes last because it reads the flags, magazine and behavior set above.
void ChooseKind(Shot& shot, const AttachmentCharges& charges) {
    shot.repulsor = charges.Has(PowerupType2D::Repulsor);
    shot.shotgun = charges.Has(PowerupType2D::Shotgun);
    shot.tripleShot = charges.Has(PowerupType2D::TripleShot);
    shot.laser = charges.Has(PowerupType2D::Laser) && !shot.repulsor;
    shot.echo = charges.Has(PowerupType2D::Echo) && !shot.repulsor;
    shot.rapidFire = charges.Has(PowerupType2D::RapidFire);
    shot.traction = charges.Has(PowerupType2D::Traction);
    shot.magazine = charges.ActiveMagazineType();
    // Sprays and lasers keep the standard behavior, so IsHeavyCore is false for them even with a
    // heavy core magazine, and its cooldown, recoil and damage changes pass them by.
    if (!shot.repulsor && !shot.laser) shot.behavior = BulletBehaviorForMagazine(shot.magazine);
    if (shot.shotgun) shot.pelletCount = charges.ShotgunProjectileCount();
    shot.semantic = SemanticOf(shot);
}

// The order matters: a shotgun laser has to be caught before the plain laser and the plain
// shotgun. Those kinds have their own rapid-fire cooldowns, so the 0.52 multiplier is for ordinary
// shots alone.
float CooldownOfKind(const Shot& shot, const WeaponSettings& settings) {
    const bool rapid = shot.rapidFire;
    if (shot.repulsor) return rapid ? settings.repulsorRapidFireCooldown : settings.repulsorFireCooldown;
    if (shot.laser && shot.shotgun)
        return rapid ? settings.shotgunLaserRapidFireCooldown : settings.shotgunLaserFireCooldown;
    if (shot.laser) return rapid ? settings.laserRapidFireCooldown : settings.laserFireCooldown;
    if (shot.shotgun) return rapid ? settings.shotgunRapidFireCooldown : settings.shotgunFireCooldown;
    return shot.stats.fireCooldown * (rapid ? RapidFireCooldownMultiplier : 1);
}

void WorkOutTiming(Shot& shot, const WeaponSettings& settings, const WeaponModifiers& modifiers) {
    shot.cooldown = std::max(MinCooldown, CooldownOfKind(shot, settings) * modifiers.progressionFireCooldownMultiplier);
    if (shot.IsHeavyCore()) shot.cooldown *= HeavyCoreCooldownMultiplier;
    if (!shot.tripleShot) return;

    shot.burstInterval = shot.laser && shot.rapidFire ? TripleShotLaserRapidBurstInterval
                                                      : std::max(settings.tripleShotBurstInterval, MinBurstInterval);
    // Leaves room for all three releases before the next shot. With an interval of 0.06 they go at
    // 0, 0.06 and 0.12, so the cooldown is at least 0.14.
    shot.cooldown = std::max(shot.cooldown, 2 * shot.burstInterval + MinBurstInterval);
}

void WorkOutRecoil(Shot& shot, const WeaponSettings& settings) {
    const WeaponStats& stats = shot.stats;
    shot.recoilImpulse = stats.recoilImpulse * Lerp(1, stats.chargedRecoilImpulseMultiplier, shot.easedCharge);
    shot.recoilTorque = stats.recoilTorque * Lerp(1, stats.chargedRecoilTorqueMultiplier, shot.easedCharge);
    if (shot.IsHeavyCore()) {
        shot.recoilImpulse *= HeavyCoreImpulseMultiplier;
        shot.recoilTorque *= HeavyCoreTorqueMultiplier;
    }
    if (shot.traction) {
        // A negative setting counts as 0, so it cannot turn the recoil round; RecoilDirection
        // alone decides which way traction pulls.
        shot.recoilImpulse *= std::max(settings.tractionImpulseMultiplier, 0.0f);
        shot.recoilTorque *= std::max(settings.tractionTorqueMultiplier, 0.0f);
    }
}

void WorkOutBeam(Shot& shot, const WeaponSettings& settings, const WeaponModifiers& modifiers) {
    shot.laserRange = settings.LaserRangeForShot(shot.shotgun, shot.tripleShot);
    shot.laserWidth =
        settings.LaserBeamWidth() * Lerp(0.9f, 1.22f, shot.easedCharge) * modifiers.permanentLaserWidthMultiplier;
    // Asks for the magazine, not IsHeavyCore, which is false for a laser. At an eased charge of
    // 0.5 the width factor is 1.06, and heavy core makes it 1.696.
    if (shot.magazine == PowerupType2D::HeavyCore) shot.laserWidth *= HeavyCoreLaserWidthMultiplier;
}

// Heavy core doubles the base before the bonus is added: 10 with a bonus of 3 gives 23, not 26. A
// negative bonus still leaves 1 damage.
int DamageOf(const Shot& shot, const WeaponSettings& settings, const WeaponModifiers& modifiers) {
    const int base = shot.repulsor ? settings.repulsorDamage : shot.stats.baseDamage * (shot.IsHeavyCore() ? 2 : 1);
    return std::max(base + modifiers.progressionDamageBonus, 1);
}

} // namespace

Shot Shot::Plan(const Weapon2D& weapon, const AttachmentCharges& charges, float charge01) {
    Shot shot;
    shot.stats = WeaponStats::Of(weapon);
    shot.charge = Clamp01(charge01);
    shot.easedCharge = SmoothStep(charge01);
    // Has to run before the rest, since the muzzle, speed, damage and timing depend on the kind.
    // Recoil and beam width also need the eased charge set above.
    ChooseKind(shot, charges);

    shot.origin = shot.LeavesUnderbarrel() ? weapon.GetUnderbarrelMuzzlePosition() : weapon.MuzzlePosition();
    shot.direction = weapon.FireDirection();
    shot.speed = shot.stats.bulletSpeed * Lerp(1, shot.stats.chargedBulletSpeedMultiplier, shot.easedCharge);
    if (shot.shotgun) shot.speed *= PelletSpeedMultiplier;
    shot.damage = DamageOf(shot, weapon.settings, weapon.Modifiers());

    WorkOutTiming(shot, weapon.settings, weapon.Modifiers());
    WorkOutRecoil(shot, weapon.settings);
    if (shot.laser) WorkOutBeam(shot, weapon.settings, weapon.Modifiers());
    return shot;
}

std::uint32_t Shot::NextId() {
    static std::uint32_t lastId = 0;
    // When the counter wraps to 0 it moves on to 1, because 0 marks a shot that was planned but
    // not given an id.
    if (++lastId == 0) lastId = 1;
    return lastId;
}

std::vector<Vec2> Shot::Directions() const {
    // Returning early also keeps the division below from meeting 0 when there is one pellet.
    if (pelletCount < 2) return {direction};
    std::vector<Vec2> fan;
    for (int i = 0; i < pelletCount; ++i) {
        // Spreads the pellets evenly with both edges included: five get −17, −8.5, 0, 8.5 and 17.
        const float across = static_cast<float>(i) / static_cast<float>(pelletCount - 1);
        fan.push_back(direction.Rotated(ShotgunTotalSpread * (across - 0.5f)));
    }
    return fan;
}

// Rapid fire and heavy core also affect sprays or lasers, so they are consumed by any shot. A
// ricochet magazine is consumed by bullets but not by a laser.
std::optional<PowerupType2D> Shot::MagazineConsumedByShot() const {
    const bool servesEveryShot = magazine == PowerupType2D::RapidFire || magazine == PowerupType2D::HeavyCore;
    return servesEveryShot || !(repulsor || laser) ? magazine : std::nullopt;
}

Color Shot::IdentityColor(Color playerColor) const {
    return playerColor.Brightened(Lerp(1, FullChargeBrightness, easedCharge));
}

Color Shot::ProjectileColor(Color playerColor) const {
    const Color identity = IdentityColor(playerColor);
    // The accent is mixed into the colour already brightened by the charge, and the result is
    // brightened once more.
    const auto tinted = [&](float share, float brightness) {
        return Lerp(identity, Bullet2D::FunctionalAccentColorFor(semantic), share).Brightened(brightness);
    };
    switch (semantic) {
        case Semantic::Identity: return identity;
        case Semantic::RapidFire: return tinted(0.45f, 1.15f);
        case Semantic::Traction: return tinted(0.48f, 1.12f);
        default: return tinted(0.58f, 1.14f);
    }
}

} // namespace Wexmoral::TwoD
