/*
 * Bounces towards its target until a lethal hit lights a fuse, then blinks and explodes. The
 * health's delay hook holds the death back while Update runs the fuse, and CompleteFuse sets off
 * the blast before it lets the death go through. The died signal leads to Explode as well, and
 * explosionHandled keeps the two ways to one blast. While the fuse burns, Step only limits the
 * spin and contacts no longer give footing.
 */
#include "campaign/enemies/behaviors/grenade_behavior.h"

#include "campaign/enemies/bodies/grenade_body.h"
#include "campaign/enemies/enemy_geometry.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/effects/death_grenade_explosion_vfx.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float MinBounceInterval = 1.15f, MaxBounceInterval = 1.9f;
constexpr float GrenadeBounceForwardImpulse = 1.45f, GrenadeBounceUpwardImpulse = 1.4f;
constexpr float SideDeadZone = 0.08f;

constexpr float GrenadeFuseDuration = 1.15f;
constexpr float FuseKickImpulse = 0.85f;
constexpr float FuseKickOffset = 0.08f; ///< beside the centre of mass, so that it spins
constexpr float FirstBlinkPeriod = 0.24f, LastBlinkPeriod = 0.055f;
constexpr float BlinkOnShare = 0.42f;

constexpr float GrenadeExplosionRadius = 5;
constexpr int GrenadeExplosionDamage = 3;

/// As it would be to the right.
Vec2 BounceImpulse(Vec2 toTarget, float vigor) {
    // A target 1.825 to the side and 2 above gives a reach of 0.5 and a lift of 0.2, so 1.45 *
    // 0.75 = 1.09 forward and 1.6 up, before vigor.
    const float reach = InverseLerp(0.25f, 3.4f, std::abs(toTarget.x));
    const float lift = Clamp(toTarget.y * 0.1f, 0, 0.24f);
    return Vec2{GrenadeBounceForwardImpulse * Lerp(0.5f, 1, reach), GrenadeBounceUpwardImpulse + lift} *
           Lerp(0.92f, 1.12f, vigor);
}

std::vector<Health2D*> HealthsWithin(Vec2 center, float radius) {
    std::vector<Health2D*> found;
    for (const Collider* collider : Physics::OverlapCircle(center, radius)) {
        auto* health = collider->Object().GetInParents<Health2D>();
        // One body may have several colliders in the circle, so each health is listed once and is
        // hurt once.
        if (health && std::find(found.begin(), found.end(), health) == found.end()) found.push_back(health);
    }
    return found;
}

} // namespace

GrenadeBehavior::GrenadeBehavior(CampaignEnemyAI2D& owner, GrenadeBody& ownBody)
    : HopperBehavior(owner, {.forceOffset = 0.1f,
                             .maxAngularSpeed = 280,
                             .horizontalBrake = 3.4f,
                             .landingSupport = 0.2f,
                             .landingRecovery = 0.14f}),
      body(ownBody),
      onDeath(gun.Health().died.Connect([this](Health2D&, Vec2 direction) { Explode(direction); })) {
    // The answer is true for each lethal hit, but only the first lights the fuse: later ones
    // neither restart nor shorten it.
    gun.Health().ConfigureLethalDamageDelay([this](Vec2 direction) {
        if (!fuse) LightFuse(direction);
        return true;
    });
    ScheduleBounce();
}

// Bouncing

void GrenadeBehavior::Step() {
    if (fuse) return LimitSpin();
    if (!LivingTarget() || !IsHeading(ToTarget())) return;

    // On the ground it brakes until the bounce is due. In the air it does neither, and a bounce
    // that falls due there waits for the landing.
    if (IsSupported() && Time::Now() < nextHopTime) {
        BrakeForHop();
    } else if (IsSupported()) {
        Bounce(ToTarget());
    }
    LimitSpin();
}

void GrenadeBehavior::OnContact(const Contact& contact, ContactPhase phase) {
    if (!fuse) TryStandOn(contact, phase);
}

void GrenadeBehavior::Bounce(Vec2 toTarget) {
    Push(BounceImpulse(toTarget, Vigor()) * Vec2{SideOf(toTarget.x, SideDeadZone), 1});
    ScheduleBounce();
}

void GrenadeBehavior::ScheduleBounce() {
    nextHopTime = Time::Now() + Random::Range(MinBounceInterval, MaxBounceInterval);
}

// The fuse

void GrenadeBehavior::LightFuse(Vec2 hitDirection) {
    const Vec2 direction = HeadingOr(hitDirection, Vec2::Up);
    fuse = Fuse{direction};
    RigidBody& rigidBody = gun.Body();
    rigidBody.AddImpulseAt(direction * FuseKickImpulse,
                           rigidBody.WorldCenterOfMass() - direction.Perpendicular() * FuseKickOffset);
    LimitSpin();
    GameplayAudio2D::PlayGrenadeFuse(gun.Object().Position());
    ShowFuse();
}

void GrenadeBehavior::Update() {
    if (!fuse) return;
    fuse->elapsed += Time::Delta();
    ShowFuse();
    if (fuse->elapsed >= GrenadeFuseDuration) CompleteFuse();
}

void GrenadeBehavior::ShowFuse() {
    const float progress = Clamp01(fuse->elapsed / GrenadeFuseDuration);
    // Squaring the progress keeps the blinking slow at first. Halfway through, the period is 0.24
    // - 0.185 * 0.25 = 0.194 s, of which the flash takes 0.081 s.
    const float period = Lerp(FirstBlinkPeriod, LastBlinkPeriod, Square(progress));
    const bool flashOn = Repeat(fuse->elapsed, period) < period * BlinkOnShare;
    // Ticks only when the flash goes from off to on, not in every frame of it.
    if (flashOn && !fuse->flashOn) GameplayAudio2D::PlayGrenadeFuseTick(gun.Object().Position(), progress);
    fuse->flashOn = flashOn;
    body.ShowFuse(progress, fuse->elapsed, flashOn);
}

void GrenadeBehavior::CompleteFuse() {
    // Copied first, because the reset destroys the fuse that holds it.
    const Vec2 direction = fuse->hitDirection;
    fuse.reset();
    body.HideFuse();
    Explode(direction);
    gun.Health().CompleteDeferredDeath(direction);
}

void GrenadeBehavior::Explode(Vec2 hitDirection) {
    // Set before any damage is dealt, so a neighbour that explodes in turn and hits this body
    // cannot start the blast again.
    if (std::exchange(explosionHandled, true)) return;
    const Vec2 center = gun.Object().Position();
    for (Health2D* health : HealthsWithin(center, GrenadeExplosionRadius)) {
        if (health == &gun.Health()) continue;
        // Something exactly at the centre has no outward direction, so it takes that of the hit,
        // or up if there was none.
        const Vec2 outward = HeadingOr(health->Object().Position() - center, HeadingOr(hitDirection, Vec2::Up));
        // The damage is the full 3 anywhere within the radius; distance does not lessen it.
        health->TakeDirectDamage(GrenadeExplosionDamage, outward);
    }
    GameplayAudio2D::PlayGrenadeExplosion(center);
    DeathGrenadeExplosionVfx2D::Spawn(center, GrenadeExplosionRadius);
}

} // namespace Wexmoral::TwoD
