#pragma once

#include "engine/math/color.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"
#include "feel/powerup_type.h"

namespace Wexmoral {
class RigidBody;
class TrailRenderer;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

class PowerupInventory2D;

/// An attachment lying in the arena. It falls, lands and expires; shot or touched, it flies to the gun that claimed it.
class PowerupPickup2D final : public Component, public ContactListener {
public:
    float lifetime = 12;
    float spinSpeed = 130; ///< degrees a second
    float pulseAmount = 0.14f;
    float homingSpeed = 9.5f;
    float homingAcceleration = 38;
    float collectDistance = 0.42f;
    float homingScale = 0.72f;
    float homingTimeout = 4;
    float disappearDuration = 0.22f; ///< unscaled

    /// Once, on an object that `BuildPickup` made.
    void Initialize(PowerupType2D kind, Color color);

    PowerupType2D Type() const { return type; }
    bool IsClaimed() const { return state == State::Homing || state == State::Disappearing; }
    bool IsLanded() const { return state == State::Landed; }
    /// Shots hit only the solid core of an unclaimed pickup.
    bool IsProjectileHitCollider(const Collider& collider) const;
    /// False when the shot's owner cannot take it.
    bool TryClaimByBullet(const SceneObject* bulletOwner, Vec2 hitDirection, const Collider& hitCollider);
    /// Lets an unclaimed pickup fall anew from there.
    bool RepositionForArenaShrink(Vec2 position);

private:
    enum class State { Falling, Landed, Homing, Disappearing };

    void OnUpdate() override;
    void OnCollisionEnter(const Contact& contact) override { TryLand(contact.other); }
    void OnCollisionStay(const Contact& contact) override { TryLand(contact.other); }
    void OnTriggerEnter(const Contact& contact) override;

    RigidBody& Body() const;
    Collider& SolidCollider() const;
    TrailRenderer& Trail() const;
    bool CanBeReceivedBy(const PowerupInventory2D* inventory) const;

    void UpdateIdle();
    void UpdateHoming();
    void UpdateDisappearing();
    void TryLand(const Collider& other);
    void BeginClaim(PowerupInventory2D& inventory, Vec2 hitDirection);
    void CompleteClaim();
    void DropBackToWorld();
    void BeginFall(Vec2 velocity);
    void BeginDisappear();
    void Freeze();
    void ApplyColor(Color color, float intensity);

    PowerupType2D type{};
    State state = State::Falling;
    double stateStartedAt = 0; ///< landing does not restart it; unscaled while disappearing
    Ref<PowerupInventory2D> targetInventory;
    Vec2 homingVelocity;
    Vec2 baseScale = Vec2::One;
    Vec2 disappearStartScale;
    Color baseColor = Color::White;
    Color visualColor = Color::White; ///< of the ring, before any fade
};

} // namespace Wexmoral::TwoD
