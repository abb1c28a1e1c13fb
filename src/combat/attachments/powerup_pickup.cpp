/*
 * Runs one pickup through its four states. Initialize lets it fall, contact callbacks land it, and
 * a shot or a touching gun claims it and sends it homing. OnUpdate steps whichever state holds;
 * homing ends in CompleteClaim, which hands the attachment over, or in DropBackToWorld, which
 * starts a new fall. The Begin methods set state and stateStartedAt together, because lifetime,
 * homing timeout and fade are all measured from that one field.
 */
#include "combat/attachments/powerup_pickup.h"

#include "arena/bounds/arena_wall.h"
#include "arena/mechanics/bunker_occupant_hitbox.h"
#include "combat/attachments/pickup_template.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/fighter/gun_player.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/time.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/effects/battle_feedback.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float MaxFallSpeed = 1.8f;
constexpr float DropBackSpeed = 0.35f;
constexpr float MaxKnockSpeed = 3.2f; ///< with which a shot sends it off before it turns home
constexpr float ClaimerColorBlend = 0.45f;
constexpr float HomingIntensity = 1.55f;
constexpr float HomingSpinMultiplier = 1.8f;

/// A factor that swings round 1, at that many radians a second.
float Throb(float amount, double rate) {
    return 1 + amount * static_cast<float>(std::sin(rate * Time::Now()));
}

} // namespace

void PowerupPickup2D::Initialize(PowerupType2D kind, Color color) {
    type = kind;
    baseColor = color;
    // Scale and colour must be stored before BeginFall, which puts both back on the object.
    baseScale = Object().LocalScale();
    BeginFall({});
    GameplayAudio2D::PlayPowerupSpawn(Object().Position());
    BattleFeedback2D::Emit(BattleFeedbackKind2D::Spawn, Object().Position(), baseColor, Vec2::Up, 0.35f);
}

RigidBody& PowerupPickup2D::Body() const {
    return *Object().Get<RigidBody>();
}

Collider& PowerupPickup2D::SolidCollider() const {
    return *Object().Get<Collider>();
}

TrailRenderer& PowerupPickup2D::Trail() const {
    return *Object().Get<TrailRenderer>();
}

bool PowerupPickup2D::CanBeReceivedBy(const PowerupInventory2D* inventory) const {
    return inventory && inventory->CanReceivePowerupType(type);
}

bool PowerupPickup2D::IsProjectileHitCollider(const Collider& collider) const {
    return !IsClaimed() && &collider == &SolidCollider();
}

bool PowerupPickup2D::TryClaimByBullet(const SceneObject* bulletOwner, Vec2 hitDirection, const Collider& hitCollider) {
    auto* inventory = bulletOwner ? bulletOwner->GetInParents<PowerupInventory2D>() : nullptr;
    if (!IsProjectileHitCollider(hitCollider) || !CanBeReceivedBy(inventory)) return false;
    BeginClaim(*inventory, hitDirection);
    return true;
}

bool PowerupPickup2D::RepositionForArenaShrink(Vec2 position) {
    if (IsClaimed()) return false;
    Body().SetPosition(position);
    // Falling anew also restarts the lifetime, so a moved pickup gets its full 12 seconds by
    // default.
    BeginFall({});
    return true;
}

void PowerupPickup2D::OnTriggerEnter(const Contact& contact) {
    const SceneObject& touched = contact.other.Object();
    auto* inventory = touched.GetInParents<PowerupInventory2D>();
    if (!CanBeReceivedBy(inventory) || touched.GetInParents<BunkerOccupantHitbox2D>()) return;
    // An unclaimed pickup starts its flight from rest, as a touch gives no direction. One in
    // flight is collected on contact with its own claimer alone; another gun in its path changes
    // nothing.
    if (!IsClaimed()) {
        BeginClaim(*inventory, {});
    } else if (state == State::Homing && inventory == targetInventory) {
        CompleteClaim();
    }
}

void PowerupPickup2D::TryLand(const Collider& other) {
    const SceneObject& touched = other.Object();
    if (state != State::Falling || touched.GetInParents<PowerupInventory2D>()) return;
    // Pickups start high up, so a top wall must not count as landing. The pair is ignored from
    // then on and the fall continues.
    if (touched.GetInParents<ArenaWall2D>() && touched.Name().find("Top") != std::string::npos)
        return Physics::IgnoreCollision(SolidCollider(), other);

    state = State::Landed;
    Freeze();
    BattleFeedback2D::Emit(BattleFeedbackKind2D::Deflected, Object().Position(), baseColor, Vec2::Up, 0.22f);
}

void PowerupPickup2D::OnUpdate() {
    switch (state) {
        case State::Falling:
        case State::Landed: return UpdateIdle();
        case State::Homing: return UpdateHoming();
        case State::Disappearing: return UpdateDisappearing();
    }
}

void PowerupPickup2D::UpdateIdle() {
    Object().SetLocalScale(baseScale * Throb(pulseAmount, 6));
    Body().velocity = ClampLength(Body().velocity, MaxFallSpeed);
    if (Time::Since(stateStartedAt) >= lifetime) BeginDisappear();
}

void PowerupPickup2D::UpdateHoming() {
    // Checked each frame, since the claimer may be gone, or no longer take this kind, before the
    // pickup arrives.
    if (!CanBeReceivedBy(targetInventory)) return DropBackToWorld();
    const Vec2 toClaimer = targetInventory->Object().Position() - Object().Position();
    if (toClaimer.Length() <= collectDistance) return CompleteClaim();
    if (Time::Since(stateStartedAt) >= homingTimeout) return DropBackToWorld();

    const float delta = Time::Delta();
    // The velocity changes by at most homingAcceleration a second. By default, reaching 9.5 from
    // rest takes 9.5 / 38 = 0.25 seconds; after a knock of 3.2 straight away from the gun it takes
    // 12.7 / 38, about 0.33.
    homingVelocity = MoveTowards(homingVelocity, toClaimer.Normalized() * homingSpeed, homingAcceleration * delta);
    Object().SetPose(Object().Position() + homingVelocity * delta,
                     Object().Rotation() + spinSpeed * HomingSpinMultiplier * delta);
    Object().SetLocalScale(baseScale * homingScale * Throb(0.65f * pulseAmount, 16));
}

void PowerupPickup2D::UpdateDisappearing() {
    // A duration of zero or less counts as finished, which avoids the division and destroys the
    // pickup at its first update here.
    const float progress = disappearDuration > 0 ? Clamp01(Time::UnscaledSince(stateStartedAt) / disappearDuration) : 1;
    Object().SetLocalScale(disappearStartScale * (1 - SmoothStep(progress)));
    TintPickup(Object(), visualColor.Faded(1 - progress), 1 - progress);
    if (progress >= 1) Object().Destroy();
}

void PowerupPickup2D::BeginClaim(PowerupInventory2D& inventory, Vec2 hitDirection) {
    state = State::Homing;
    stateStartedAt = Time::Now();
    targetInventory = inventory;
    homingVelocity = hitDirection.DirectionOr({}) * std::min(homingSpeed, MaxKnockSpeed);
    Freeze();
    // With the solid core off, shots and walls no longer meet the pickup in flight. Its triggers
    // stay on, so OnTriggerEnter can still report the claimer.
    SolidCollider().SetEnabled(false);
    Trail().Clear();
    Trail().emitting = true;

    const Color color = Lerp(baseColor, inventory.Object().Get<GunPlayer2D>()->PlayerColor(), ClaimerColorBlend);
    ApplyColor(color, HomingIntensity);
    BattleFeedback2D::Emit(BattleFeedbackKind2D::Deflected, Object().Position(), color, hitDirection, 0.28f);
}

// Both callers have just checked that targetInventory is there and takes this kind. BeginDisappear
// then leaves Homing, so one claim applies the attachment once.
void PowerupPickup2D::CompleteClaim() {
    GameplayAudio2D::PlayPowerupPickup(type, targetInventory->Object().Position());
    targetInventory->Apply(type);
    BeginDisappear();
}

void PowerupPickup2D::DropBackToWorld() {
    BeginFall(Vec2::Down * DropBackSpeed);
}

// Puts back what a claim or a landing changed: scale, colour, trail, solid core, body type and
// rotation. The position is left alone, so a caller that moves the pickup does so itself.
void PowerupPickup2D::BeginFall(Vec2 velocity) {
    state = State::Falling;
    stateStartedAt = Time::Now();
    Object().SetLocalScale(baseScale);
    ApplyColor(baseColor, 1);
    Trail().emitting = false;
    Trail().Clear();
    SolidCollider().SetEnabled(true);
    Body().type = BodyType::Dynamic;
    Body().velocity = velocity;
    Body().SetRotation(0);
}

void PowerupPickup2D::BeginDisappear() {
    state = State::Disappearing;
    stateStartedAt = Time::UnscaledNow();
    // Shrinking starts from the size that the pulse or the flight had reached, so the scale does
    // not jump.
    disappearStartScale = Object().LocalScale();
    for (Collider* collider : Body().Colliders()) collider->SetEnabled(false);
    Trail().emitting = false;
    Freeze();
}

void PowerupPickup2D::Freeze() {
    // A kinematic body keeps moving at whatever velocity it has, so without the stop the pickup
    // would drift on.
    Body().Stop();
    Body().type = BodyType::Kinematic;
}

void PowerupPickup2D::ApplyColor(Color color, float intensity) {
    visualColor = color.Brightened(intensity);
    TintPickup(Object(), visualColor, color.a);
    Trail().gradient = {{{0, Lerp(Color::White, visualColor, 0.35f)}, {0.45f, visualColor}},
                        {{0, 0.95f * color.a}, {0.45f, 0.55f * color.a}, {1, 0}}};
}

} // namespace Wexmoral::TwoD
