/*
 * Keeps a fighter's mounted attachments, the weapon's charges and the shield module in step with
 * one another. Pickups, debug calls and loadouts all run through ApplyInternal, which drops rivals
 * and then lets EquipPlugin fill the slot, while limited grants check first and displace nothing.
 * In the other direction, the weapon reports a spent attachment and DetachAttachment drops a copy
 * of it and empties the mount. Projectile hits are matched to a mount by FindBlocker. What is
 * mounted lives in AttachmentMounts, which OnCreate makes, so most calls need the fighter to have
 * woken.
 */
#include "combat/attachments/powerup_inventory.h"

#include "arena/bounds/arena_bounds.h"
#include "combat/attachments/attachment_instance.h"
#include "combat/attachments/attachment_kinds.h"
#include "combat/attachments/powerup_spawner.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/visuals/attachment_mounts.h"
#include "combat/visuals/player_visual.h"
#include "combat/visuals/traction_feedback.h"
#include "combat/weapon/weapon.h"
#include "core/progress/campaign_loadout_config.h"
#include "core/progress/roguelike_run_config.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/effects/battle_feedback.h"
#include "feel/effects/sprite_fade_destroy.h"

namespace Wexmoral::TwoD {
namespace {

constexpr Core::CampaignAttachmentSlot LoadoutSlots[] = {Core::CampaignAttachmentSlot::Underbarrel,
                                                         Core::CampaignAttachmentSlot::Module,
                                                         Core::CampaignAttachmentSlot::Magazine};

constexpr int DropOrder = 8;
constexpr float DropImpulse = 2.4f;
constexpr float DropLift = 1.2f;
constexpr float DropLifetime = 1.45f;
// How the three attachments fan out when all are knocked off at once.
constexpr float ScatterSideways = 0.42f;
constexpr float ScatterDownwards = 0.28f;

constexpr float AcquiredCueStrength = 0.65f;
constexpr float LostCueStrength = 0.55f;
constexpr Color TractionFlashColor{0.65f, 1.8f, 1.5f};

bool HasOutline(const SpritePtr& sprite) {
    // A sprite without a physics outline counts as missing, because a mount needs a shape as well
    // as a picture.
    return sprite && !sprite->physicsShapes.empty();
}

bool Touches(const Collider& a, const Collider& b) {
    // The small tolerance lets colliders that merely rest against each other count as touching.
    return a.Enabled() && b.Enabled() && a.DistanceTo(b).distance <= 0.001f;
}

} // namespace

PowerupInventory2D::PowerupInventory2D() = default;
// Defined here because destroying the mounts needs their complete type.
PowerupInventory2D::~PowerupInventory2D() = default;

void PowerupInventory2D::OnCreate() {
    player = Object().Get<GunPlayer2D>();
    weapon = Object().Get<Weapon2D>();
    health = Object().Get<Health2D>();
    // Kept so that ResetToBasePistolWithoutDrops can undo later changes of scale.
    baseScale = Object().LocalScale();
    mounts = std::make_unique<AttachmentMounts>(*this, *player);
    mounts->SetMirrored(bodyRenderer->flipX);
}

void PowerupInventory2D::OnEnable() {
    subscriptions.push_back(weapon->changed.Connect([this] { RefreshMounts(); }));
    // The two events differ in weight: a change only refreshes the mounts, while depletion takes
    // the attachment off.
    subscriptions.push_back(
        weapon->pluginDepleted.Connect([this](PowerupType2D type, Vec2 away) { OnPluginDepleted(type, away); }));
}

void PowerupInventory2D::OnLateUpdate() {
    // Retries a wall correction that was put off while the body wasn't simulated.
    if (attachmentBoundaryResolvePending) ResolvePlayerAfterAttachmentColliderChange();
    if (bodyRenderer->flipX != mounts->Mirrored()) ApplyVisualMirror(bodyRenderer->flipX);
    mounts->FollowFighter();
}

bool PowerupInventory2D::IsDead() const {
    return health->IsDead();
}

bool PowerupInventory2D::CanReceivePowerupPickups() const {
    // The two flags differ in who turns them back on. ResetForRound restores powerupPickupEnabled
    // alone, so a fighter shut out through SetCanReceivePowerups stays shut out in the next round.
    return acceptsPowerups && powerupPickupEnabled && !IsDead() && !player->IsBunkerMounted();
}

bool PowerupInventory2D::CanReceivePowerupType(PowerupType2D type) const {
    // Without a filter each kind is welcome. A filter with an empty list refuses them all.
    return CanReceivePowerupPickups() && (!filter || std::ranges::count(filter->allowedTypes, type) > 0);
}

void PowerupInventory2D::SetCanReceivePowerups(bool value) {
    acceptsPowerups = powerupPickupEnabled = value;
    mounts->SetGripVisible(value);
    // Switching on only opens the gates. Switching off also strips the gun and forgets the filter.
    if (value) return;
    ClearPowerupPickupFilter();
    ClearAllPowerupsAndAttachments();
}

void PowerupInventory2D::SetPowerupPickupFilter(std::span<const PowerupType2D> allowedTypes, bool exclusive) {
    // Copies the kinds, so the caller's list needn't outlive the call.
    filter = PickupFilter{{allowedTypes.begin(), allowedTypes.end()}, exclusive};
}

void PowerupInventory2D::Apply(PowerupType2D type) {
    if (!CanReceivePowerupType(type)) return;
    if (filter && filter->exclusive) {
        // An exclusive filter leaves room for one attachment only, so the others go, whatever
        // their slot. They vanish without a dropped copy or a sound, unlike in DetachAttachment.
        for (const AttachmentInstance2D* mount : mounts->All()) {
            const PowerupType2D other = mount->Type();
            if (!mount->IsMounted() || other == type) continue;
            ClearPlugin(other);
            weapon->ClearPowerup(other);
        }
    }
    ApplyInternal(type, true);
}

void PowerupInventory2D::ApplyDebugPowerup(PowerupType2D type) {
    // Passes over the pickup gates and the filter. The checks in ApplyInternal still hold.
    ApplyInternal(type, true);
}

void PowerupInventory2D::ApplyInitialCampaignAttachment(PowerupType2D type) {
    struct Hush {
        bool& flag;
        // Reads the old value and sets the flag in one step, which relies on the reference being
        // declared before it. The destructor puts the old value back on every way out.
        bool before = std::exchange(flag, true);
        ~Hush() { flag = before; }
    } hush{suppressAttachmentWorldFeedback};
    // Leaving out the feedback here silences the new attachment only. The flag is needed as well,
    // because a displaced attachment would otherwise emit its loss cue.
    ApplyInternal(type, false);
}

void PowerupInventory2D::ApplyInitialCampaignLoadout(std::span<const PowerupType2D> types) {
    // Order matters: a later kind knocks off an earlier one that shares its slot or conflicts with
    // it.
    for (const PowerupType2D type : types) ApplyInitialCampaignAttachment(type);
}

void PowerupInventory2D::ApplyCampaignLoadout() {
    if (!Core::CampaignLoadoutConfig::IsFreeAssemblyUnlocked()) return;
    for (const auto slot : LoadoutSlots) {
        const auto saved = Core::CampaignLoadoutConfig::GetEquipped(slot);
        const auto type = AttachmentKinds::TryConvertCampaignAttachment(saved);
        // An empty slot converts to nothing and is passed over, as is a saved attachment that
        // isn't unlocked.
        if (type && Core::CampaignLoadoutConfig::IsUnlocked(saved)) ApplyInitialCampaignAttachment(*type);
    }
}

void PowerupInventory2D::ApplyRoguelikeLoadout() {
    for (const auto slot : LoadoutSlots) {
        // Unlike the campaign loadout, a run's attachments are taken without a check for
        // unlocking.
        const auto type = AttachmentKinds::TryConvertCampaignAttachment(Core::RoguelikeRunConfig::GetEquipped(slot));
        if (type) ApplyInitialCampaignAttachment(*type);
    }
}

bool PowerupInventory2D::CanGrantLimited(PowerupType2D type) const {
    const auto profile = AttachmentColliderProfiles2D::TryGet(type);
    // A passive kind has no charges to add to, so it can't be granted in this way.
    if (!CanReceivePowerupPickups() || !profile || AttachmentKinds::IsPassive(type)) return false;
    const auto isMounted = [this](PowerupType2D rival) { return mounts->Holding(rival) != nullptr; };
    // The slot has to be empty or already hold this kind: value_or turns an empty slot into a
    // match. Together with the check for rivals, this means that a grant pushes nothing off the
    // gun.
    return HasOutline(GetAttachmentPreviewSprite(type)) && GetMountedPowerup(profile->slot).value_or(type) == type &&
           std::ranges::none_of(AttachmentKinds::ConflictsOf(type), isMounted);
}

bool PowerupInventory2D::TryGrantLimited(PowerupType2D type, int additionalUses) {
    if (additionalUses <= 0 || !CanGrantLimited(type)) return false;
    const int remaining = weapon->GetRemainingUses(type);
    // Caps the sum at the largest int. With 5 below the limit left and 20 to add, only 5 are
    // added, where a plain sum would overflow.
    const int uses = remaining + std::min(additionalUses, std::numeric_limits<int>::max() - remaining);
    // A kind that is already mounted gets its new total alone, with no refit and no fresh wall
    // correction.
    if (mounts->Holding(type)) {
        weapon->Activate(type, uses);
    } else {
        EquipPlugin(type, uses);
    }
    Object().Get<PlayerVisual2D>()->Flash(AttachmentKinds::ColorForType(type));
    PlayAttachmentWorldFeedback(type, true, {});
    return true;
}

bool PowerupInventory2D::HasValidAttachmentAsset(PowerupType2D type) const {
    // Logged as a number, since a kind without a profile may have no name either.
    if (!AttachmentColliderProfiles2D::TryGet(type)) {
        Log::Error(
            "[PowerupInventory2D] Refusing to mutate the loadout for '{}' "
            "because it has no explicit collider profile.",
            static_cast<int>(type));
        return false;
    }
    if (HasOutline(GetAttachmentPreviewSprite(type))) return true;
    Log::Error(
        "[PowerupInventory2D] Refusing to mutate the loadout for '{}' "
        "because its visible Sprite or Sprite physics outline is missing.",
        AttachmentKinds::NameOf(type));
    return false;
}

void PowerupInventory2D::ApplyInternal(PowerupType2D type, bool playFeedback) {
    // A kind given with no pickup to announce it, in a match whose guns hold only what pickups brought.
    if (!attachmentSprites.contains(type)) {
        // Has to come before the asset check below, which looks in attachmentSprites and refuses a
        // kind that is still absent there.
        if (PowerupSpawner2D* spawner = World::FindFirst<PowerupSpawner2D>(Search::IncludeInactive))
            spawner->HoldAttachmentArt(type);
    }
    // The last point at which nothing on the gun has changed. A refusal after the rivals are off
    // would leave the fighter with neither.
    if (IsDead() || player->IsBunkerMounted() || !HasValidAttachmentAsset(type)) return;
    // Clears rivals in other slots. EquipPlugin sees to whatever sits in the kind's own slot.
    for (const PowerupType2D rival : AttachmentKinds::ConflictsOf(type)) DetachAttachment(rival, Vec2::Down, true);
    EquipPlugin(type, AttachmentKinds::UsesOf(type));
    if (!playFeedback) return;
    Object().Get<PlayerVisual2D>()->Flash(AttachmentKinds::PickupFlashColor(type));
    PlayAttachmentWorldFeedback(type, true, {});
}

void PowerupInventory2D::EquipPlugin(PowerupType2D type, int uses) {
    const auto previous = GetMountedPowerup(AttachmentColliderProfiles2D::Get(type).slot);
    // The same kind again isn't dropped. A second Shotgun pickup just sets its charges back to 20.
    if (previous && previous != type) DetachAttachment(*previous, Vec2::Down, true);
    mounts->Fit(type);
    if (type == PowerupType2D::AdvancedShield) health->SetAdvancedShieldModule(true, true);
    // Passive kinds stay out of the weapon's charges, so they can't run out.
    if (!AttachmentKinds::IsPassive(type)) weapon->Activate(type, uses);
    if (previous != type) ResolvePlayerAfterAttachmentColliderChange();
}

/// The new collider may reach into a wall.
void PowerupInventory2D::ResolvePlayerAfterAttachmentColliderChange() {
    // The correction waits for a simulated body. OnLateUpdate calls this again until there is one.
    attachmentBoundaryResolvePending = !player->Body().simulated;
    if (!attachmentBoundaryResolvePending) ArenaBounds2D::ResolvePlayerAfterColliderChange(*player);
}

std::optional<PowerupType2D> PowerupInventory2D::GetMountedPowerup(AttachmentSlot2D slot) const {
    const AttachmentInstance2D* mount = mounts->In(slot);
    return mount ? std::optional(mount->Type()) : std::nullopt;
}

AttachmentInstance2D* PowerupInventory2D::GetMountedAttachment(PowerupType2D type) const {
    return mounts->Holding(type);
}

SpritePtr PowerupInventory2D::GetAttachmentPreviewSprite(PowerupType2D type) const {
    const auto entry = attachmentSprites.find(type);
    // Null for an unknown kind, which HasOutline treats as missing art.
    return entry != attachmentSprites.end() ? entry->second : nullptr;
}

void PowerupInventory2D::ResetForRound() {
    weapon->ResetLocalMagazine();
    // Comes with the filter's removal, so a round starts with no limits left over from the last
    // one.
    powerupPickupEnabled = true;
    ClearPowerupPickupFilter();
    ResetToBasePistolWithoutDrops();
}

void PowerupInventory2D::ResetToBasePistolWithoutDrops() {
    PlayerVisual2D& visual = *Object().Get<PlayerVisual2D>();
    visual.ClearTransientFeedback();
    Object().SetLocalScale(baseScale);
    ClearAllPowerupsAndAttachments();
    // A fighter on a bunker mount keeps its body hidden through the reset.
    visual.SetBodyVisible(!player->IsBunkerMounted());
    visual.SetPlayerColor(player->PlayerColor());
}

void PowerupInventory2D::ClearAllPowerupsAndAttachments() {
    // With the attachments gone, no new collider is left to move out of a wall.
    attachmentBoundaryResolvePending = false;
    weapon->ClearPowerups();
    // Emptied directly rather than through DetachAttachment, so nothing drops and no cue plays.
    for (AttachmentInstance2D* mount : mounts->All()) mounts->Empty(*mount);
    health->SetAdvancedShieldModule(false, false);
}

void PowerupInventory2D::ClearPlugin(PowerupType2D type) {
    // The kind has to be mounted, for the result is used unchecked. Apply takes it from a mounted
    // entry, and DetachAttachment has looked it up before.
    mounts->Empty(*mounts->Holding(type));
    if (type == PowerupType2D::AdvancedShield) health->SetAdvancedShieldModule(false, false);
}

void PowerupInventory2D::OnPluginDepleted(PowerupType2D type, Vec2 dropDirection) {
    GameplayAudio2D::PlayAttachmentDepleted(Object().Position(), &Object());
    // The report comes from the weapon itself, so its charges aren't cleared a second time.
    DetachAttachment(type, dropDirection, false);
}

void PowerupInventory2D::DetachAttachment(PowerupType2D type, Vec2 direction, bool clearWeaponCharges) {
    AttachmentInstance2D* mount = mounts->Holding(type);
    // Makes it harmless to name a kind that isn't mounted, as ApplyInternal does when it walks
    // through all rivals.
    if (!mount) return;
    if (type == PowerupType2D::Traction && ShowsAttachments())
        TractionFeedback2D::Of(Object()).Play(*mount, *weapon, weapon->FireDirection(), 0, true);
    GameplayAudio2D::PlayAttachmentDetach(Object().Position());
    // The copy and the cue both read the mount, so they come before ClearPlugin. Afterwards
    // PlayAttachmentWorldFeedback would find nothing mounted and stay silent.
    DropPlugin(*mount, direction.DirectionOr(Vec2::Down));
    PlayAttachmentWorldFeedback(type, false, direction);
    ClearPlugin(type);
    if (clearWeaponCharges) weapon->ClearPowerup(type);
}

void PowerupInventory2D::DetachAllAttachments(Vec2 hitDirection, bool preserveAdvancedShield) {
    const auto detach = [&](AttachmentSlot2D slot, Vec2 direction) {
        // Looked up slot by slot, so an empty slot is simply skipped.
        const auto type = GetMountedPowerup(slot);
        if (type && !(preserveAdvancedShield && type == PowerupType2D::AdvancedShield))
            DetachAttachment(*type, direction.Normalized(), true);
    };
    // Optic and underbarrel part to opposite sides of the hit, and the magazine sags. For a hit
    // along (1, 0) the magazine leaves along (1, -0.28), about (0.96, -0.27) once normalized. The
    // offsets are shorter than the unit direction, so no sum can be zero.
    const Vec2 away = hitDirection.DirectionOr(Vec2::Up);
    detach(AttachmentSlot2D::Optic, away + away.Perpendicular() * ScatterSideways);
    detach(AttachmentSlot2D::Underbarrel, away - away.Perpendicular() * ScatterSideways);
    detach(AttachmentSlot2D::Magazine, away + Vec2::Down * ScatterDownwards);
}

void PowerupInventory2D::DropPlugin(const AttachmentInstance2D& mounted, Vec2 direction) const {
    const SceneObject& mount = mounted.Object();
    SceneObject& copy = SceneObject::Create(fmt::format("DroppedPlugin_{}", AttachmentKinds::NameOf(mounted.Type())));
    copy.SetLayer(Object().Layer());
    copy.SetPose(mount.Position(), mount.Rotation());
    // The absolute value drops a negative scale, since flipX below carries the mirroring. The
    // floor keeps the copy from shrinking to nothing.
    copy.SetLocalScale(Max(Abs(mount.WorldScale()), Vec2::Splat(0.01f)));

    const PlayerVisual2D& visual = *Object().Get<PlayerVisual2D>();
    const Color tint = visual.PlayerColor();
    auto& sprite = copy.Add<SpriteRenderer>(mounted.Renderer().sprite, DropOrder, visual.CreateDetachedMaterial(tint));
    sprite.flipX = mounted.Renderer().flipX;
    copy.Add<PolygonCollider>();
    // The lift softens a fall and arches a sideways throw: straight down gives (0, -1.2), to the
    // right (2.4, 1.2).
    copy.Add<AttachmentInstance2D>().InitializeDropped(AttachmentColliderProfiles2D::Get(mounted.Type()), tint,
                                                       direction * DropImpulse + Vec2::Up * DropLift);
    copy.Add<SpriteFadeDestroy2D>().Initialize(DropLifetime);
}

/// The mount that was touched decides alone. Otherwise a magazine guards the grip, and then the nearest of the mounts
/// that the projectile also touches steps in.
AttachmentInstance2D* PowerupInventory2D::FindBlocker(Vec2 point, const Collider& contacted, const Collider& projectile,
                                                      const SceneObject* bulletOwner) const {
    // A fighter's own projectiles pass its attachments, and on a bunker mount the attachments
    // block nothing.
    if (player->IsBunkerMounted() || (bulletOwner && bulletOwner->IsUnder(Object()))) return nullptr;
    const auto blocks = [&](const AttachmentInstance2D* mount) {
        return mount && mount->CanBlockBulletFrom(bulletOwner);
    };
    for (AttachmentInstance2D* mount : mounts->All()) {
        if (&mount->Hitbox() == &contacted) return blocks(mount) ? mount : nullptr;
    }

    AttachmentInstance2D* magazine = mounts->In(AttachmentSlot2D::Magazine);
    const Collider* grip = player->GetStructuralCollider("Grip");
    // Reached only if the contact wasn't with a mount. It counts when the grip was hit or the
    // projectile overlaps it, even if another mount is nearer.
    if (blocks(magazine) && grip && grip->Enabled() && (grip == &contacted || Touches(*grip, projectile)))
        return magazine;

    AttachmentInstance2D* nearest = nullptr;
    float nearestDistance = Infinity;
    for (AttachmentInstance2D* mount : mounts->All()) {
        if (!blocks(mount) || !Touches(mount->Hitbox(), projectile)) continue;
        const float distance = Distance(point, mount->Hitbox().ClosestPoint(point));
        // Of two mounts at the same distance the first one listed wins.
        if (distance >= nearestDistance) continue;
        nearest = mount;
        nearestDistance = distance;
    }
    return nearest;
}

bool PowerupInventory2D::TryBlockBulletAt(Vec2 point, const Collider& contacted, const Collider& projectile,
                                          SceneObject* bulletOwner, Vec2 hitDirection) {
    AttachmentInstance2D* blocker = FindBlocker(point, contacted, projectile, bulletOwner);
    // Finding a blocker isn't enough: the mount may still refuse the hit, and then the projectile
    // isn't blocked.
    return blocker && blocker->TryHitByBullet(bulletOwner, hitDirection, point, true);
}

std::optional<PowerupType2D> PowerupInventory2D::TryGetBlockingAttachmentAt(Vec2 point, const Collider& contacted,
                                                                            const Collider& projectile,
                                                                            const SceneObject* bulletOwner) const {
    // Uses the same search as TryBlockBulletAt but hits nothing, so it can be asked beforehand
    // which attachment would step in.
    const AttachmentInstance2D* blocker = FindBlocker(point, contacted, projectile, bulletOwner);
    return blocker ? std::optional(blocker->Type()) : std::nullopt;
}

bool PowerupInventory2D::TryHitBlockingBayonet(SceneObject* bulletOwner, Vec2 hitDirection, Vec2 hitPoint) {
    AttachmentInstance2D* bayonet = mounts->Holding(PowerupType2D::Bayonet);
    // Skips the search for a blocker: the caller has already settled that the bayonet is in the
    // way.
    return bayonet && bayonet->TryHitByBullet(bulletOwner, hitDirection, hitPoint, true);
}

void PowerupInventory2D::ApplyVisualMirror(bool mirrored) {
    // The fighter wakes first. The mounts then take their side from its body.
    if (mounts) mounts->SetMirrored(mirrored);
}

void PowerupInventory2D::SetSharedGripVisible(bool visible) {
    mounts->SetGripVisible(visible);
}

bool PowerupInventory2D::MountedAttachmentPresentationVisible() const {
    return mounts->PresentationVisible();
}

void PowerupInventory2D::SetMountedAttachmentPresentationVisible(bool visible) {
    mounts->SetPresentationVisible(visible);
}

void PowerupInventory2D::RefreshMounts() {
    mounts->Refresh();
}

bool PowerupInventory2D::ShowsAttachments() const {
    // Both conditions count, because a bunker mount silences the attachments' cues without
    // touching the visibility setting.
    return mounts->PresentationVisible() && !player->IsBunkerMounted();
}

void PowerupInventory2D::FlashAttachmentHit(PowerupType2D type) {
    if (auto* mount = mounts->Holding(type)) mount->PlayMountedHitFlash(AttachmentKinds::ColorForType(type));
}

void PowerupInventory2D::PlayTractionShotFeedback(Vec2 fireDirection, float charge01) {
    AttachmentInstance2D* module = mounts->Holding(PowerupType2D::Traction);
    // A hidden module gives no feedback, though the shot itself isn't affected here.
    if (!module || IsDead() || !module->Renderer().IsActiveAndEnabled()) return;
    module->PlayMountedHitFlash(TractionFlashColor);
    TractionFeedback2D::Of(Object()).Play(*module, *weapon, fireDirection, charge01, false);
}

void PowerupInventory2D::PlayAttachmentWorldFeedback(PowerupType2D type, bool acquired, Vec2 direction) const {
    const AttachmentInstance2D* mount = mounts->Holding(type);
    // Needs the mount to be filled, since the cue appears at its centre. Hence a gain is announced
    // after fitting and a loss before emptying.
    if (!mount || suppressAttachmentWorldFeedback || !IsActiveAndEnabled() || !ShowsAttachments()) return;
    BattleFeedback2D::Emit(acquired ? BattleFeedbackKind2D::AttachmentAcquired : BattleFeedbackKind2D::AttachmentLost,
                           mounts->CenterOf(*mount), AttachmentKinds::ColorForType(type), direction,
                           acquired ? AcquiredCueStrength : LostCueStrength);
}

} // namespace Wexmoral::TwoD
