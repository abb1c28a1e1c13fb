/*
 * Turns a release into a shot and settles what it costs. Fire plans a Shot from the current
 * charges, starts the cooldown and launches the shot as a spray, a burst, a laser or projectiles;
 * outside a bunker it then takes the charges, the round and the recoil. The later steps read that
 * planned Shot, so spending charges midway does not change it. Bursts, echoes and laser beams
 * outlive the call, so disabling or suppressing the weapon cancels them, as does losing the
 * attachment they depend on. The AI estimates use the same planning without firing.
 */
#include "combat/weapon/weapon.h"

#include "combat/attachments/powerup_inventory.h"
#include "combat/debug/repulsor_range_debug.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/weapon/echo_shot.h"
#include "combat/weapon/laser/laser_emitter.h"
#include "combat/weapon/laser/laser_look.h"
#include "combat/weapon/magazine.h"
#include "combat/weapon/repulsor_particle_burst.h"
#include "combat/weapon/shot.h"
#include "combat/weapon/shot_prediction.h"
#include "combat/weapon/shot_recoil.h"
#include "combat/weapon/shot_spawning.h"
#include "combat/weapon/triple_shot_burst.h"
#include "combat/weapon/weapon_muzzles.h"
#include "core/session/game_config.h"
#include "core/settings/scopes.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/effects/screen_shake.h"
#include "feel/time/gameplay_time_controller.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float MinPostBurstCooldown = 0.02f;
constexpr float HeavyCoreRepulsorRangeMultiplier = 1.4f;
/// An AI gunner in a bunker leads its targets by this much more than with the same charges in the open.
constexpr float BunkerLeadSpeedMultiplier = 1.5f;

} // namespace

// The burst binds to `*laser`, so `laser` must stay declared before `burst` in the class: members
// are built in declaration order, whatever the order here.
Weapon2D::Weapon2D()
    : muzzles(std::make_unique<WeaponMuzzles>(*this)),
      magazine(std::make_unique<Magazine>(*this)),
      laser(std::make_unique<LaserEmitter>(*this)),
      burst(std::make_unique<TripleShotBurst>(*this, *laser)),
      echo(std::make_unique<EchoShot>(*this)) {}

// Defined here because destroying the unique_ptr members needs the complete helper types, which
// the header only forward-declares.
Weapon2D::~Weapon2D() = default;

void Weapon2D::OnCreate() {
    magazine->Refill();
    // With a muzzle already set, this records its unmirrored pose before anything turns the gun.
    muzzles->ApplyMirroring();
    GameplayTimeController2D::PendingAttacksCancelled.Connect(*this, [this] { CancelPendingFire(); });
    SyncRepulsorDebugRange();
}

void Weapon2D::OnEnable() {
    cooldown.RestartBaseline();
}

void Weapon2D::OnLateUpdate() {
    cooldown.Sync();
    magazine->Update();
}

void Weapon2D::OnDisable() {
    RepulsorParticleBurst2D::CancelForOwner(Object());
    CancelPendingFire();
    magazine->HideIndicator();
    ClearRepulsorDebugRange();
}

// Firing

bool Weapon2D::ReadyToFire() const {
    // A pending burst blocks a new release even when the cooldown has run out between its rounds.
    return cooldown.IsOver() && magazine->CanFire() && !firingSuppressed && !burst->IsPending();
}

bool Weapon2D::Fire(GunPlayer2D& owner, RigidBody& ownerBody, float charge01) {
    if (!ReadyToFire()) return false;
    // Read once, so that the planning and the payment below agree on whether this is a bunker
    // shot.
    const bool fromBunker = FiresFromBunker();
    Shot shot = PlanShot(charge01, fromBunker);
    // Only plain projectiles need the bullet template. Both refusals come before the cooldown
    // starts, so a false result leaves the weapon unchanged.
    if (!shot.laser && !shot.repulsor && !bulletTemplate) return false;

    cooldown.Start(shot.cooldown);
    shot.id = Shot::NextId();
    shot.color = shot.repulsor ? shot.IdentityColor(owner.PlayerColor()) : shot.ProjectileColor(owner.PlayerColor());
    if (shot.repulsor) {
        FireRepulsor(owner, ownerBody, shot);
    } else {
        ShotPrediction::TryTriggerPredictedHitSlowMotion(*this, shot);
        Launch(shot);
    }

    if (fromBunker) {
        owner.NotifyBunkerShotFired();
    } else {
        PayForShot(owner, ownerBody, shot);
    }
    // A laser is felt when its beam fires.
    if (!shot.laser) owner.PlayShotHaptic(shot.charge);
    return true;
}

bool Weapon2D::FiresFromBunker() const {
    const auto* owner = Object().Get<GunPlayer2D>();
    return bunkerStandardFireMode || (owner && owner->IsBunkerMounted());
}

Shot Weapon2D::PlanShot(float charge01, bool fromBunker) const {
    // A bunker shot is planned with empty charges, so attachments stay on the gun but have no
    // effect on it.
    return Shot::Plan(*this, fromBunker ? AttachmentCharges{} : charges, charge01);
}

void Weapon2D::Launch(const Shot& shot) {
    // Checked before the laser, because a triple shot with a laser also goes through the burst,
    // which fires the beams itself.
    if (shot.tripleShot) {
        StartBurst(shot);
    } else if (shot.laser) {
        laser->Fire(shot);
    } else {
        ShotSpawning::FireProjectiles(*this, shot);
    }
    if (shot.IsHeavyCore()) ScreenShake2D::Kick(shot.direction, Lerp(0.085f, 0.12f, shot.easedCharge), 0.12f);
    if (shot.echo) echo->Schedule(shot);
}

void Weapon2D::StartBurst(const Shot& shot) {
    // The callback runs after this call has returned, so it keeps a copy of the drop direction
    // instead of a reference to the shot. The triple-shot charge is spent only here: a burst that
    // is cut short keeps it.
    burst->Start(shot, [this, dropDirection = shot.RecoilDirection()] {
        // Never shortens a cooldown still running: 0.005 s left becomes 0.02, while 0.1 s left
        // stays.
        cooldown.Start(std::max(cooldown.Remaining(), MinPostBurstCooldown));
        ConsumeCharge(PowerupType2D::TripleShot, dropDirection);
    });
}

void Weapon2D::FireRepulsor(GunPlayer2D& owner, RigidBody& ownerBody, const Shot& shot) {
    const RepulsorParticleBurst2D::Cone cone{
        .origin = shot.origin,
        .direction = shot.direction,
        .range = RepulsorRangeForCharge(shot.charge, shot.magazine == PowerupType2D::HeavyCore, true),
        .impulseFalloffRange = RepulsorRangeForCharge(shot.charge, false, false),
        .targetImpulse = settings.repulsorTargetImpulse * Lerp(0.74f, 1, shot.easedCharge),
        .damage = shot.damage,
        .halfAngle = settings.repulsorHalfAngle,
    };
    repulsorFired.Emit(cone.origin, cone.direction, cone.range);
    RepulsorParticleBurst2D::Emit(owner, ownerBody, cone);

    ShotSpawning::SpawnMuzzleFlash(*this, shot, shot.color, Lerp(1.15f, 1.6f, shot.easedCharge),
                                   MuzzlePulse2D::BurstStyle::FlashOnly);
    GameplayAudio2D::PlayWeaponShot(PowerupType2D::Repulsor, shot.easedCharge, shot.origin, &Object());
    ScreenShake2D::Kick(shot.direction, Lerp(0.2f, 0.3f, shot.easedCharge), 0.2f);
}

void Weapon2D::PayForShot(const GunPlayer2D& owner, RigidBody& ownerBody, const Shot& shot) {
    auto* inventory = Object().Get<PowerupInventory2D>();
    if (shot.traction && inventory) inventory->PlayTractionShotFeedback(shot.direction, shot.easedCharge);

    ConsumeActivePlugins(shot);
    magazine->CommitShot(shot.magazine);

    // The body scale counts squared, so a scale of 1.2 gives 1.44 times the torque.
    const float torque = static_cast<float>(torqueSign) * shot.recoilTorque * Square(owner.AppliedPhoneBodyScale());
    ShotRecoil::Apply(shot, settings, ownerBody, torque);
    // Successive paid shots turn the gun in opposite directions. Bunker shots never get here and
    // leave the sign alone.
    torqueSign = -torqueSign;
}

void Weapon2D::SetFiringSuppressed(bool suppressed) {
    firingSuppressed = suppressed;
    if (!suppressed) return;
    // A paused spray keeps its place.
    if (Time::Scale() > 0) RepulsorParticleBurst2D::CancelForOwner(Object());
    CancelPendingFire();
}

void Weapon2D::CancelPendingFire() {
    burst->Cancel();
    echo->Cancel();
    laser->CancelLaserShots();
}

void Weapon2D::SetBunkerStandardFireMode(bool active) {
    if (!active) muzzles->SetBunkerOverride(nullptr);
    // Goes on only when the mode changes from off to on. Repeating the call while it is active
    // must not cancel fire or touch the cooldown again.
    if (std::exchange(bunkerStandardFireMode, active) || !active) return;
    CancelPendingFire();
    // Entering a bunker can shorten the wait but not lengthen it: if a plain shot costs 0.2 s, 0.5
    // s left becomes 0.2 and 0.1 s left stays.
    cooldown.Start(std::min(cooldown.Remaining(), PlanShot(0, true).cooldown));
}

void Weapon2D::SetBunkerMuzzleOverride(SceneObject* muzzleOverride) {
    // Outside the bunker mode this clears the override instead of storing it for later.
    muzzles->SetBunkerOverride(bunkerStandardFireMode ? muzzleOverride : nullptr);
}

void Weapon2D::ResetRuntimeCombatState() {
    RepulsorParticleBurst2D::CancelForOwner(Object());
    magazine->Refill();
    firingSuppressed = false;
    SetBunkerStandardFireMode(false);
    // Pending bursts, echoes and beams end here too, since no attachment is left to support them.
    ClearPowerups();
    // This drops the permanent multipliers along with the progression bonuses, so both must be
    // configured again after a reset.
    modifiers = {};
    cooldown.Start(0);
    torqueSign = 1;
    ClearRepulsorDebugRange();
}

// Aim

Vec2 Weapon2D::FireDirection() const {
    return muzzles->Active().Right();
}

Vec2 Weapon2D::MuzzlePosition() const {
    return muzzles->Active().Position();
}

Vec2 Weapon2D::GetUnderbarrelMuzzlePosition() const {
    // Worked out from the gun itself, so a bunker's muzzle override does not move it.
    return muzzles->UnderbarrelPosition();
}

void Weapon2D::SetMirrored(bool value) {
    muzzles->SetMirrored(value);
}

void Weapon2D::ConfigureMuzzleLocalPositions(Vec2 mainMuzzleLocalPosition, Vec2 underbarrelLocalPosition) {
    settings.underbarrelMuzzleLocalPosition = underbarrelLocalPosition;
    muzzles->SetMainLocalPosition(mainMuzzleLocalPosition);
}

// Attachments

void Weapon2D::Activate(PowerupType2D type, int shots) {
    charges.Grant(type, shots);
    if (type == PowerupType2D::Repulsor) RepulsorParticleBurst2D::Prewarm();
    if (type == PowerupType2D::Laser) LaserLook::Prewarm();
    OnAttachmentsChanged();
}

void Weapon2D::ClearPowerup(PowerupType2D type) {
    charges.Clear(type);
    OnAttachmentsChanged();
}

void Weapon2D::ClearPowerups() {
    charges = {};
    OnAttachmentsChanged();
}

void Weapon2D::SetShotgunProjectileCountOverride(int projectileCount) {
    // The pellet count cannot invalidate pending fire, so this skips OnAttachmentsChanged and only
    // signals a change that took effect.
    if (charges.SetShotgunProjectileCountOverride(projectileCount)) changed.Emit();
}

void Weapon2D::OnAttachmentsChanged() {
    const bool hasLaser = charges.Has(PowerupType2D::Laser);
    // A burst of bullets survives the loss of the laser; a burst that holds a laser volley does
    // not. ConsumeCharge does not come through here, so spending a last charge does not by itself
    // cut off the shot that spent it.
    if (!charges.Has(PowerupType2D::TripleShot) || (burst->UsesLaser() && !hasLaser)) burst->Cancel();
    if (!charges.Has(PowerupType2D::Echo)) echo->Cancel();
    if (!hasLaser) laser->CancelLaserShots();
    changed.Emit();
}

/// A spent attachment flies off the way the gun recoils.
void Weapon2D::ConsumeActivePlugins(const Shot& shot) {
    // The triple shot has no line of its own below because its charge is spent when the burst
    // completes.
    const Vec2 dropDirection = shot.RecoilDirection();
    if (shot.shotgun) ConsumeCharge(PowerupType2D::Shotgun, dropDirection);
    if (shot.repulsor) ConsumeCharge(PowerupType2D::Repulsor, dropDirection);
    if (const auto consumed = shot.MagazineConsumedByShot()) ConsumeCharge(*consumed, dropDirection);
}

void Weapon2D::ConsumeCharge(PowerupType2D type, Vec2 dropDirection) {
    charges.Spend(type);
    // Listeners see the charge already spent. The check below comes after them, so a charge
    // granted in response prevents the depletion signal.
    changed.Emit();
    if (!charges.Has(type)) pluginDepleted.Emit(type, dropDirection.DirectionOr(Vec2::Down));
}

// Magazine

bool Weapon2D::UsesFiniteMagazine() const {
    return magazine->IsFinite();
}

bool Weapon2D::UsesLocalMagazine() {
    return Core::GameConfig::Mode() == Core::GameMode::LocalVersus;
}

bool Weapon2D::IsMagazineReloading() const {
    return magazine->IsReloading();
}

float Weapon2D::MagazineReloadProgress() const {
    return magazine->ReloadProgress();
}

int Weapon2D::BaseMagazineRounds() const {
    return magazine->BaseRounds();
}

void Weapon2D::ResetLocalMagazine() {
    magazine->Refill();
}

void Weapon2D::ApplyHeavyCoreMagazineDisruption() {
    const auto* health = Object().Get<Health2D>();
    // An infinite magazine has nothing to disrupt, and a fighter that does not accept damage is
    // spared this effect as well.
    if (!magazine->IsFinite() || !health || !health->AcceptsDamage()) return;
    CancelPendingFire();
    Object().Get<GunPlayer2D>()->CancelChargeForWeaponDisruption();
    magazine->ForceReload();
    changed.Emit();
}

// Modifiers

void Weapon2D::ConfigurePermanentGeometryMultipliers(float laserWidthMultiplier, float repulsorRangeMultiplier) {
    // These can only enlarge: 0.8 is stored as 1.
    modifiers.permanentLaserWidthMultiplier = std::max(laserWidthMultiplier, 1.0f);
    modifiers.permanentRepulsorRangeMultiplier = std::max(repulsorRangeMultiplier, 1.0f);
}

void Weapon2D::ConfigureProgressionBonuses(float bulletSpeedMultiplier, float recoilMultiplier,
                                           float fireCooldownMultiplier, int damageBonus,
                                           float projectileScaleMultiplier, float ricochetChance) {
    // Speed, recoil and damage have a floor but no ceiling, while the cooldown multiplier is held
    // from both sides: 0.2 is stored as 0.35, so bonuses cannot take it near zero.
    modifiers.progressionBulletSpeedMultiplier = std::max(bulletSpeedMultiplier, 0.1f);
    modifiers.progressionRecoilMultiplier = std::max(recoilMultiplier, 0.1f);
    modifiers.progressionFireCooldownMultiplier = Clamp(fireCooldownMultiplier, 0.35f, 2);
    modifiers.progressionDamageBonus = std::max(damageBonus, 0);
    modifiers.progressionProjectileScaleMultiplier = Clamp(projectileScaleMultiplier, 0.5f, 2);
    modifiers.progressionRicochetChance = Clamp01(ricochetChance);
}

// Repulsor

float Weapon2D::RepulsorRangeForCharge(float charge01, bool heavyCoreAugmented, bool permanentGeometryAugmented) const {
    // Ordering the two settings keeps range growing with charge even if they are entered the wrong
    // way round. With the defaults, half charge gives 2.55, or 3.57 with heavy core.
    const auto [shortest, longest] = std::minmax(settings.repulsorMinRange, settings.repulsorRange);
    return Lerp(shortest, longest, SmoothStep(charge01)) * (heavyCoreAugmented ? HeavyCoreRepulsorRangeMultiplier : 1) *
           (permanentGeometryAugmented ? modifiers.permanentRepulsorRangeMultiplier : 1);
}

bool Weapon2D::DebugRepulsorRangeVisible() const {
    // The policy is checked here as well as in the setter, because the flag is a plain setting
    // that can be set without it.
    return settings.debugShowRepulsorRange && Core::RuntimeDebugPolicy::Enabled();
}

void Weapon2D::SetRepulsorDebugRangeVisible(bool visible) {
    settings.debugShowRepulsorRange = visible && Core::RuntimeDebugPolicy::Enabled();
    SyncRepulsorDebugRange();
}

void Weapon2D::SyncRepulsorDebugRange() {
    // The overlay component is created only when it is first shown; hiding it never adds one.
    if (DebugRepulsorRangeVisible()) return Object().GetOrAdd<RepulsorRangeDebug2D>().SetEnabled(true);
    if (auto* range = Object().Get<RepulsorRangeDebug2D>()) range->SetEnabled(false);
}

void Weapon2D::ClearRepulsorDebugRange() {
    if (auto* range = Object().Get<RepulsorRangeDebug2D>()) range->Clear();
}

// Estimates

float Weapon2D::ProjectileSpeedForAI(float charge01) const {
    // Planned as if in the open, with the live charges, even for a gunner in a bunker. The
    // multiplier below then raises a speed of 6.2 to 9.3, in this local copy only.
    Shot shot = PlanShot(charge01, false);
    if (shot.laser || shot.repulsor) return 0;
    if (FiresFromBunker()) shot.speed *= BunkerLeadSpeedMultiplier;
    return ShotPrediction::AverageProjectileSpeed(shot);
}

Vec2 Weapon2D::EstimateShotVelocityForAI(const RigidBody& ownerBody, float charge01) const {
    // Bunker shots have no recoil, so the velocity stays as it is.
    if (FiresFromBunker()) return ownerBody.velocity;
    return ShotRecoil::VelocityAfter(PlanShot(charge01, false), settings, ownerBody.velocity, ownerBody.mass);
}

} // namespace Wexmoral::TwoD
