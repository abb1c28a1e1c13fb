#pragma once

#include <map>

#include "combat/attachments/attachment_collider_profiles.h"
#include "engine/math/color.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"

namespace Wexmoral {
class PolygonCollider;
class SpriteRenderer;
struct Sprite;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

class DestructibleCover2D;
class GunPlayer2D;
class Health2D;
class PowerupInventory2D;

/// An attachment as a physical thing, on an object with a sprite and a polygon collider. On a mount it is armour, and
/// a bayonet is a blade too. Knocked off, it is a loose copy that shots push around.
class AttachmentInstance2D final : public Component, public ContactListener {
public:
    int bayonetMeleeDamage = 1;
    float bayonetKnockbackImpulse = 5;
    /// What its own gun gets from stabbing a cover.
    float bayonetOwnerRecoilImpulse = 1.15f;
    /// Seconds between two hits on one target.
    float bayonetHitCooldown = 0.42f;

    AttachmentSlot2D Slot() const { return profile.slot; }
    PowerupType2D Type() const { return profile.type; }
    bool IsMounted() const;
    bool IsMountedBayonet() const { return IsMounted() && Type() == PowerupType2D::Bayonet; }
    bool UsesDedicatedCollider() const { return IsMounted() && profile.UsesDedicatedCollider(); }
    int Durability() const { return durability; }
    SpriteRenderer& Renderer() const;
    PolygonCollider& Hitbox() const;

    /// Arms it at full durability, with its collider off.
    void InitializeMounted(PowerupInventory2D& inventory, const AttachmentColliderProfile2D& kind);
    void ClearMounted();
    /// The collider follows the sprite and its mirroring.
    void SetMountedColliderActive(bool active);
    /// Makes it a loose copy, thrown with that impulse.
    void InitializeDropped(const AttachmentColliderProfile2D& kind, Color color, Vec2 impulse);

    bool CanBlockBulletFrom(const SceneObject* bulletOwner) const;
    /// True when it stopped the shot.
    bool TryHitByBullet(SceneObject* bulletOwner, Vec2 hitDirection, Vec2 hitPoint, bool playBayonetImpact = false);
    // These two do nothing to anything but a mounted bayonet.
    void BreakBayonetByShockwave(Vec2 hitDirection, SceneObject* attacker = nullptr);
    void TakeBladeClashDamage(Vec2 hitDirection);

    void PlayMountedHitFlash(Color color);

private:
    /// What the collider was last built from.
    struct Shape {
        const Sprite* sprite = nullptr;
        bool mirrored = false;

        bool operator==(const Shape&) const = default;
    };

    void OnDisable() override { StopHitFlash(); }
    void OnCollisionEnter(const Contact& contact) override { TryBayonetMeleeHit(contact); }
    void OnCollisionStay(const Contact& contact) override { TryBayonetMeleeHit(contact); }
    void OnCollisionExit(const Contact& contact) override;
    void OnTriggerEnter(const Contact& contact) override { TryBayonetMeleeHit(contact); }
    void OnTriggerStay(const Contact& contact) override { TryBayonetMeleeHit(contact); }
    void OnTriggerExit(const Contact& contact) override { OnCollisionExit(contact); }

    GunPlayer2D& Fighter() const;
    void RefreshColliderShape();
    void HitMounted(SceneObject* bulletOwner, Vec2 direction, Vec2 hitPoint, bool playBayonetImpact);
    void HitLoose(Vec2 direction, Vec2 hitPoint);
    void Wear(Vec2 direction, std::optional<Vec2> breakSoundAt);

    void TryBayonetMeleeHit(const Contact& contact);
    void Stab(Health2D& target, Vec2 point);
    void Stab(DestructibleCover2D& cover, Vec2 point);
    void FinishStab(Vec2 direction, Vec2 point, float recoilImpulse);
    bool IsCoolingDown(const Component& target) const;
    Vec2 StabDirection(Vec2 towards) const;

    Routine HitFlash(Color color);
    void StopHitFlash();

    AttachmentColliderProfile2D profile{};
    Ref<PowerupInventory2D> ownerInventory;
    int durability = 1;
    Color droppedIdentityColor{0, 1, 1, 1};
    Shape builtShape;
    RoutineHandle hitFlash;
    std::map<int, double> lastBayonetHitAt; ///< by the target's instance id
};

} // namespace Wexmoral::TwoD
