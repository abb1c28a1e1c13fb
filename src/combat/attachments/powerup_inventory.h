#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "combat/attachments/attachment_slot.h"
#include "engine/base/signal.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "feel/powerup_type.h"

namespace Wexmoral {
class Collider;
class SpriteRenderer;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

class AttachmentInstance2D;
class AttachmentMounts;
class GunPlayer2D;
class Health2D;
class Weapon2D;

/// A gun's attachments, on the same object as its fighter, weapon, health and look. It decides what may be mounted,
/// grants the weapon its charges, and drops what is spent, replaced or shot off.
class PowerupInventory2D final : public Component {
public:
    PowerupInventory2D();
    ~PowerupInventory2D() override;

    Ref<SpriteRenderer> bodyRenderer, gripRenderer;
    SpritePtr baseGripSprite;
    /// For a magazine, the grip's skin. A kind without a sprite that has an outline cannot be equipped.
    std::map<PowerupType2D, SpritePtr> attachmentSprites;

    // What it accepts

    bool IsDead() const;
    bool CanReceivePowerupPickups() const;
    bool CanReceivePowerupType(PowerupType2D type) const;
    /// A gun that takes none also loses those it has, and its grip.
    void SetCanReceivePowerups(bool value);
    bool PowerupPickupEnabled() const { return powerupPickupEnabled; }
    void SetPowerupPickupEnabled(bool value) { powerupPickupEnabled = value; }
    /// With `exclusive`, a pickup removes every other kind.
    void SetPowerupPickupFilter(std::span<const PowerupType2D> allowedTypes, bool exclusive);
    void ClearPowerupPickupFilter() { filter.reset(); }

    // Equipping

    /// As a pickup does.
    void Apply(PowerupType2D type);
    /// Whatever the gate and the filter say.
    void ApplyDebugPowerup(PowerupType2D type);
    /// The same, without flash or cues.
    void ApplyInitialCampaignAttachment(PowerupType2D type);
    void ApplyInitialCampaignLoadout(std::span<const PowerupType2D> types);
    void ApplyFixedCampaignLoadout(std::span<const PowerupType2D> types) { ApplyInitialCampaignLoadout(types); }
    /// The saved loadout, as far as it is unlocked.
    void ApplyCampaignLoadout();
    void ApplyRoguelikeLoadout();
    /// Whether charges of a kind can be added without anything coming off.
    bool CanGrantLimited(PowerupType2D type) const;
    bool TryGrantLimited(PowerupType2D type, int additionalUses);

    std::optional<PowerupType2D> GetMountedPowerup(AttachmentSlot2D slot) const;
    /// Null when that kind is not mounted.
    AttachmentInstance2D* GetMountedAttachment(PowerupType2D type) const;
    SpritePtr GetAttachmentPreviewSprite(PowerupType2D type) const;

    // Losing them

    /// Also refills the magazine and opens the gate.
    void ResetForRound();
    void ResetToBasePistolWithoutDrops();
    /// Takes a kind off, if it is mounted, and throws a loose copy of it.
    void DetachAttachment(PowerupType2D type, Vec2 direction, bool clearWeaponCharges);
    void DetachAllAttachments(Vec2 hitDirection, bool preserveAdvancedShield);

    // Attachments as armour, for a projectile that has touched the gun

    /// True when an attachment took the hit.
    bool TryBlockBulletAt(Vec2 point, const Collider& contacted, const Collider& projectile, SceneObject* bulletOwner,
                          Vec2 hitDirection);
    /// The kind that would.
    std::optional<PowerupType2D> TryGetBlockingAttachmentAt(Vec2 point, const Collider& contacted,
                                                            const Collider& projectile,
                                                            const SceneObject* bulletOwner) const;
    bool TryHitBlockingBayonet(SceneObject* bulletOwner, Vec2 hitDirection, Vec2 hitPoint);

    // Their look

    void ApplyVisualMirror(bool mirrored);
    void SetSharedGripVisible(bool visible);
    bool MountedAttachmentPresentationVisible() const;
    /// Hidden mounts have no sprites, colliders or cues, but still work.
    void SetMountedAttachmentPresentationVisible(bool visible);
    /// Shows or hides the mounts and the grip as the charges and the bunker now call for.
    void RefreshMounts();
    void FlashAttachmentHit(PowerupType2D type);
    void PlayTractionShotFeedback(Vec2 fireDirection, float charge01);

private:
    struct PickupFilter {
        std::vector<PowerupType2D> allowedTypes;
        bool exclusive;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override { subscriptions.clear(); }

    bool HasValidAttachmentAsset(PowerupType2D type) const;
    void ApplyInternal(PowerupType2D type, bool playFeedback);
    void EquipPlugin(PowerupType2D type, int uses);
    void ClearPlugin(PowerupType2D type);
    void ClearAllPowerupsAndAttachments();
    void OnPluginDepleted(PowerupType2D type, Vec2 dropDirection);
    void DropPlugin(const AttachmentInstance2D& mounted, Vec2 direction) const;
    void ResolvePlayerAfterAttachmentColliderChange();
    void PlayAttachmentWorldFeedback(PowerupType2D type, bool acquired, Vec2 direction) const;
    AttachmentInstance2D* FindBlocker(Vec2 point, const Collider& contacted, const Collider& projectile,
                                      const SceneObject* bulletOwner) const;
    bool ShowsAttachments() const;

    Ref<GunPlayer2D> player;
    Ref<Weapon2D> weapon;
    Ref<Health2D> health;
    std::unique_ptr<AttachmentMounts> mounts;
    std::vector<Connection> subscriptions;

    Vec2 baseScale = Vec2::One;
    bool acceptsPowerups = true;
    bool powerupPickupEnabled = true;
    std::optional<PickupFilter> filter;
    bool attachmentBoundaryResolvePending = false;
    bool suppressAttachmentWorldFeedback = false;
};

} // namespace Wexmoral::TwoD
