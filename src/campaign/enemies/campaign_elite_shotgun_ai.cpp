/*
 * Keeps an elite shotgun enemy's volley, marker and pickup hunting in step with what its inventory
 * has mounted. ConfigureEliteBallistic must run first, since updates do nothing before it. From
 * then on each running update renews the volley, while the marker and the search for pickups run
 * on slower clocks. A pickup is claimed by shooting at it, once it is wanted, near enough, lined
 * up and in plain view.
 */
#include "campaign/enemies/campaign_elite_shotgun_ai.h"

#include "campaign/enemies/bodies/enemy_body.h"
#include "campaign/enemies/campaign_enemy_ai.h"
#include "campaign/enemies/enemy_geometry.h"
#include "campaign/enemies/nearest_component.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/attachments/powerup_pickup.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/projectiles/bullet.h"
#include "combat/visuals/ballistic_elite_visual.h"
#include "combat/weapon/weapon.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float MarkerRefreshInterval = 0.08f;
constexpr int GreatestMarkerHealth = 3;

constexpr float PickupScanInterval = 0.18f;
constexpr float PickupAlignment = 0.984f;
constexpr float PickupMaxDistance = 13;
constexpr float PickupFireRetryInterval = 0.12f;
constexpr float GreatestPickupCharge = 0.08f;
constexpr float RayOvershoot = 0.12f;
/// Something no nearer than this before a pickup does not hide it.
constexpr float BlockerTolerance = 0.01f;

PowerupType2D MountedBallisticType(const PowerupInventory2D& inventory) {
    // The order of the slots is the order of preference: with allowed kinds on both optic and
    // magazine, the optic's is returned. With none mounted the answer is the shotgun.
    for (const auto slot : {AttachmentSlot2D::Optic, AttachmentSlot2D::Underbarrel, AttachmentSlot2D::Magazine}) {
        const auto mounted = inventory.GetMountedPowerup(slot);
        if (mounted && BallisticEliteVisual2D::IsAllowedBallisticType(*mounted)) return *mounted;
    }
    return PowerupType2D::Shotgun;
}

PowerupPickup2D* FindWantedPickup(const PowerupInventory2D& inventory, Vec2 position) {
    const auto distanceOf = [&](const PowerupPickup2D& pickup) {
        const bool wanted = !pickup.IsClaimed() && inventory.CanReceivePowerupType(pickup.Type());
        // An infinite distance rules out a pickup that is claimed or that the inventory cannot
        // take, as it lies beyond the search limit.
        return wanted ? Distance(position, pickup.Object().Position()) : Infinity;
    };
    return FindNearest<PowerupPickup2D>(distanceOf, PickupMaxDistance);
}

bool HasClearLine(const SceneObject& shooter, Vec2 muzzle, const PowerupPickup2D& pickup) {
    const Vec2 toPickup = pickup.Object().Position() - muzzle;
    float blockerDistance = Infinity;
    // The ray runs slightly past the pickup's position, so that it still meets a collider lying
    // just behind that point.
    for (const CastHit& hit : Physics::Raycast(muzzle, toPickup, toPickup.Length() + RayOvershoot)) {
        const SceneObject& object = hit.collider->Object();
        // Asked before the trigger test below, so a pickup whose collider is a trigger still
        // counts. With the pickup hit at 5.0, a blocker at 4.995 is let through, as it is within
        // 0.01, but one at 4.9 hides it.
        if (object.IsUnder(pickup.Object())) return blockerDistance >= hit.distance - BlockerTolerance;
        if (hit.collider->isTrigger || object.IsUnder(shooter) || object.GetInParents<Bullet2D>()) continue;
        blockerDistance = std::min(blockerDistance, hit.distance);
    }
    // The ray never met the pickup, which counts as no clear line.
    return false;
}

} // namespace

bool CampaignEliteShotgunAI2D::IsAllowedBallisticType(PowerupType2D type) {
    return BallisticEliteVisual2D::IsAllowedBallisticType(type);
}

std::optional<PowerupType2D> CampaignEliteShotgunAI2D::TryGetFirstAllowedBallisticType(
    std::span<const PowerupType2D> types) {
    const auto first = std::find_if(types.begin(), types.end(), IsAllowedBallisticType);
    return first == types.end() ? std::nullopt : std::optional(*first);
}

void CampaignEliteShotgunAI2D::ConfigureEliteBallistic(std::span<const PowerupType2D> initialAttachments,
                                                       bool allowPowerupPickups) {
    configured = true;
    // All three clocks are due at once, so the first update may already scan, fire and refresh the
    // marker.
    nextPickupScanAt = nextPickupFireAt = nextStateRefreshAt = Time::Now();
    activeBallisticType = TryGetFirstAllowedBallisticType(initialAttachments).value_or(PowerupType2D::Shotgun);

    PowerupInventory2D& inventory = Inventory();
    inventory.SetCanReceivePowerups(true);
    inventory.SetSharedGripVisible(false);
    inventory.SetMountedAttachmentPresentationVisible(false);
    inventory.SetPowerupPickupFilter(BallisticEliteVisual2D::AllowedBallisticTypes, true);
    SetPickupClaimsEnabled(allowPowerupPickups);

    // In this order, because fitting a shotgun replaces the charges with a pickup's few.
    inventory.ApplyInitialCampaignAttachment(activeBallisticType);
    Gun().Weapon().ActivateShotgun(EnemyBody::PermanentCharges);
    RefreshVolleyOverride();
    // Forced, because activeBallisticType already holds the new kind: a marker left from an
    // earlier setup would otherwise pass as up to date and keep its old colour.
    RefreshVisualMarker(true);
}

void CampaignEliteShotgunAI2D::SetPickupClaimsEnabled(bool claims) {
    allowPickupClaims = claims;
    Inventory().SetPowerupPickupEnabled(claims);
}

void CampaignEliteShotgunAI2D::OnUpdate() {
    // Nothing runs while time stands still or after death, so no shot is aimed at a pickup then.
    if (!configured || Time::Scale() <= 0 || Gun().Health().IsDead()) return;
    RefreshVolleyOverride();
    if (Time::Now() >= nextStateRefreshAt) {
        nextStateRefreshAt = Time::Now() + MarkerRefreshInterval;
        RefreshVisualMarker(false);
    }
    if (MayClaimPickups() && Time::Now() >= nextPickupScanAt) {
        nextPickupScanAt = Time::Now() + PickupScanInterval;
        if (const auto* pickup = FindWantedPickup(Inventory(), Gun().Body().Position())) TryClaim(*pickup);
    }
}

// Both settings are held by the inventory and the weapon, so they have to be taken back there when
// this component goes.
void CampaignEliteShotgunAI2D::OnDestroy() {
    Inventory().ClearPowerupPickupFilter();
    Gun().Weapon().ClearShotgunProjectileCountOverride();
}

GunPlayer2D& CampaignEliteShotgunAI2D::Gun() const {
    return *Object().Get<GunPlayer2D>();
}

PowerupInventory2D& CampaignEliteShotgunAI2D::Inventory() const {
    return *Object().Get<PowerupInventory2D>();
}

void CampaignEliteShotgunAI2D::RefreshVolleyOverride() {
    Weapon2D& weapon = Gun().Weapon();
    // Tops the shotgun up again whenever its charges are gone, so the elite does not lose its
    // basic weapon.
    if (!weapon.Charges().Has(PowerupType2D::Shotgun)) weapon.ActivateShotgun(EnemyBody::PermanentCharges);
    // An empty slot compares unequal to the shotgun, so it takes the branch that clears the
    // override. Only a shotgun under the barrel gives the volley of nine.
    if (Inventory().GetMountedPowerup(AttachmentSlot2D::Underbarrel) == PowerupType2D::Shotgun) {
        weapon.SetShotgunProjectileCountOverride(EnhancedShotgunProjectileCount);
    } else {
        weapon.ClearShotgunProjectileCountOverride();
    }
}

void CampaignEliteShotgunAI2D::RefreshVisualMarker(bool force) {
    const PowerupType2D mounted = MountedBallisticType(Inventory());
    auto& marker = Object().GetOrAdd<BallisticEliteVisual2D>();
    if (!force && mounted == activeBallisticType && marker.IsConfigured()) return;

    activeBallisticType = mounted;
    // Colours are asked for 1 to 3 hit points only: a maximum of 5 is shown as 3.
    const int health = Clamp(Gun().Health().MaxHealth(), 1, GreatestMarkerHealth);
    marker.Configure(mounted, CampaignEnemyVariants2D::ColorForMaxHealth(health));
}

bool CampaignEliteShotgunAI2D::MayClaimPickups() const {
    // Without an ordinary enemy AI on the same object there are no claims, and while that AI is
    // held back from firing there are none either.
    const auto* enemy = Object().Get<CampaignEnemyAI2D>();
    return allowPickupClaims && enemy && !enemy->FiringSuppressed() && Gun().Body().simulated &&
           Inventory().CanReceivePowerupPickups();
}

void CampaignEliteShotgunAI2D::TryClaim(const PowerupPickup2D& pickup) {
    const Weapon2D& weapon = Gun().Weapon();
    const Vec2 muzzle = weapon.MuzzlePosition();
    // The cheap tests come first and the raycast last, so a ray is cast only for a pickup the gun
    // already points at.
    if (Time::Now() < nextPickupFireAt) return;
    if (!IsAligned(weapon.FireDirection(), pickup.Object().Position() - muzzle, PickupAlignment)) return;
    if (!HasClearLine(Object(), muzzle, pickup)) return;
    // The retry clock moves only when a shot really left. A refused one leaves it alone, and the
    // next scan may try again.
    if (Gun().FireForAI(Random::Range(0, GreatestPickupCharge)))
        nextPickupFireAt = Time::Now() + PickupFireRetryInterval;
}

} // namespace Wexmoral::TwoD
