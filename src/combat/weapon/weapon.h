#pragma once

#include <memory>
#include <optional>

#include "combat/projectiles/projectile_template.h"
#include "combat/weapon/attachment_charges.h"
#include "combat/weapon/fire_cooldown.h"
#include "combat/weapon/weapon_settings.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "feel/effects/neon_vfx.h"

namespace Wexmoral {
class RigidBody;
}

namespace Wexmoral::TwoD {

class EchoShot;
class GunPlayer2D;
class LaserEmitter;
class Magazine;
class TripleShotBurst;
class TwoDTuning;
class WeaponMuzzles;
struct Shot;

/// The firing half of a gun, on the same object as its fighter and body. It turns a release into a shot, and the
/// shot's recoil is the only thing that moves a player.
class Weapon2D final : public Component {
public:
    Weapon2D();
    ~Weapon2D() override;

    std::shared_ptr<const TwoDTuning> tuning;
    ObjectTemplate bulletTemplate;
    /// That of what `bulletTemplate` builds, for predicting a shot's path.
    ProjectileShape bulletShape = StandardProjectileShape;
    EffectTemplate muzzleFlashTemplate = nullptr;
    /// Without one the gun fires from its own origin.
    Ref<SceneObject> muzzle;
    WeaponSettings settings;

    /// The charges, the pellet count or the magazine's readiness changed.
    Signal<> changed;
    /// An attachment's last charge is spent: its kind, and the unit direction in which it should fly off.
    Signal<PowerupType2D, Vec2> pluginDepleted;
    /// A repulsor spray left: its origin, direction and range.
    Signal<Vec2, Vec2, float> repulsorFired;

    // Firing

    /// Resolves one release. False means that nothing happened at all.
    bool Fire(GunPlayer2D& owner, RigidBody& ownerBody, float charge01);
    bool ReadyToFire() const;
    bool FiringSuppressed() const { return firingSuppressed; }
    /// Suppressing also cancels what is pending, and holds a reload.
    void SetFiringSuppressed(bool suppressed);
    /// Ends a burst, an echo and every laser beam. Sprays fly on.
    void CancelPendingFire();
    /// In a bunker a gun fires plain shots, spends nothing and has no recoil.
    void SetBunkerStandardFireMode(bool active);
    /// Ignored outside the bunker mode.
    void SetBunkerMuzzleOverride(SceneObject* muzzleOverride);
    /// Back to a new weapon's state: full magazine, no attachments, no modifiers, no cooldown.
    void ResetRuntimeCombatState();

    // Aim

    Vec2 FireDirection() const;
    Vec2 MuzzlePosition() const;
    Vec2 GetUnderbarrelMuzzlePosition() const;
    void SetMirrored(bool value);
    /// Both as the gun faces +x.
    void ConfigureMuzzleLocalPositions(Vec2 mainMuzzleLocalPosition, Vec2 underbarrelLocalPosition);

    // Attachments. Optics ignore the number of shots.

    void Activate(PowerupType2D type, int shots);
    void ActivateTripleShot(int shots) { Activate(PowerupType2D::TripleShot, shots); }
    void ActivateShotgun(int shots) { Activate(PowerupType2D::Shotgun, shots); }
    void ActivateRepulsor(int shots) { Activate(PowerupType2D::Repulsor, shots); }
    void ActivateLaser(int shots = 1) { Activate(PowerupType2D::Laser, shots); }
    void ActivateEcho(int shots = 1) { Activate(PowerupType2D::Echo, shots); }
    void ActivateTraction(int shots = 1) { Activate(PowerupType2D::Traction, shots); }
    void ActivateRapidFire(int shots) { Activate(PowerupType2D::RapidFire, shots); }
    void ActivateHeavyCore(int shots) { Activate(PowerupType2D::HeavyCore, shots); }
    void ActivateAfterburn(int shots) { Activate(PowerupType2D::Afterburn, shots); }
    void ActivateFragmentation(int shots) { Activate(PowerupType2D::Fragmentation, shots); }
    void ActivateRicochet(int shots) { Activate(PowerupType2D::Ricochet, shots); }
    void ClearPowerup(PowerupType2D type);
    void ClearPowerups();
    /// From 2 to 24 pellets; less restores the standard three.
    void SetShotgunProjectileCountOverride(int projectileCount);
    void ClearShotgunProjectileCountOverride() { SetShotgunProjectileCountOverride(0); }

    const AttachmentCharges& Charges() const { return charges; }
    int GetRemainingUses(PowerupType2D type) const { return charges.Remaining(type); }
    int ActiveShotgunProjectileCount() const { return charges.ShotgunProjectileCount(); }
    std::optional<PowerupType2D> ActiveMagazineType() const { return charges.ActiveMagazineType(); }

    // Magazine

    /// Every gun but an ordinary campaign enemy has to reload.
    bool UsesFiniteMagazine() const;
    static bool UsesLocalMagazine();
    bool IsMagazineReloading() const;
    /// 1 when no reload is under way.
    float MagazineReloadProgress() const;
    int BaseMagazineRounds() const;
    int BaseMagazineCapacity() const { return settings.BaseMagazineCapacity(); }
    void ResetLocalMagazine();
    /// A heavy-core hit: empties the base magazine and forces a whole reload.
    void ApplyHeavyCoreMagazineDisruption();

    // Modifiers

    const WeaponModifiers& Modifiers() const { return modifiers; }
    void ConfigurePermanentGeometryMultipliers(float laserWidthMultiplier, float repulsorRangeMultiplier);
    void ConfigureProgressionBonuses(float bulletSpeedMultiplier, float recoilMultiplier, float fireCooldownMultiplier,
                                     int damageBonus, float projectileScaleMultiplier, float ricochetChance);
    float PermanentLaserWidthMultiplier() const { return modifiers.permanentLaserWidthMultiplier; }
    float PermanentRepulsorRangeMultiplier() const { return modifiers.permanentRepulsorRangeMultiplier; }
    static constexpr float PermanentLaserWarningWidthMultiplier() { return 1; }
    static constexpr float PermanentRepulsorAngleMultiplier() { return 1; }
    static constexpr float PermanentRepulsorDamageMultiplier() { return 1; }

    // Repulsor

    float RepulsorRangeForCharge(float charge01, bool heavyCoreAugmented, bool permanentGeometryAugmented) const;
    /// Never true without the debug switch.
    bool DebugRepulsorRangeVisible() const;
    void SetRepulsorDebugRangeVisible(bool visible);

    // Estimates for enemies that plan their shots

    /// 0 when the shot would be a laser or a spray.
    float ProjectileSpeedForAI(float charge01) const;
    /// The body's velocity right after such a shot.
    Vec2 EstimateShotVelocityForAI(const RigidBody& ownerBody, float charge01) const;
    float LaserTelegraphSecondsForAI() const { return settings.LaserTelegraphDelay(); }
    /// +1 when the next shot turns the gun counter-clockwise, else −1.
    int NextRecoilTurnDirectionForAI() const { return torqueSign; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

    bool FiresFromBunker() const;
    Shot PlanShot(float charge01, bool fromBunker) const;
    void Launch(const Shot& shot);
    void FireRepulsor(GunPlayer2D& owner, RigidBody& ownerBody, const Shot& shot);
    void StartBurst(const Shot& shot);
    /// What a shot costs its gun: charges, a round, and the recoil.
    void PayForShot(const GunPlayer2D& owner, RigidBody& ownerBody, const Shot& shot);
    void ConsumeActivePlugins(const Shot& shot);
    void ConsumeCharge(PowerupType2D type, Vec2 dropDirection);
    /// The range overlay follows the debug flag.
    void SyncRepulsorDebugRange();
    void ClearRepulsorDebugRange();
    /// Ends what was pending on an attachment that is gone.
    void OnAttachmentsChanged();

    AttachmentCharges charges;
    WeaponModifiers modifiers;
    FireCooldown cooldown;
    std::unique_ptr<WeaponMuzzles> muzzles;
    std::unique_ptr<Magazine> magazine;
    std::unique_ptr<LaserEmitter> laser;
    std::unique_ptr<TripleShotBurst> burst;
    std::unique_ptr<EchoShot> echo;
    int torqueSign = 1;
    bool firingSuppressed = false;
    bool bunkerStandardFireMode = false;
};

} // namespace Wexmoral::TwoD
