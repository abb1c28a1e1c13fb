/*
 * Works out where moving bodies and shots will be a fraction of a second ahead, without stepping
 * the simulation. A lead is found by drifting the target under gravity and drag for the shot's
 * flight time, refining that time, and then cutting the drift at terrain. The spin check uses the
 * same drag formula, and the clearance is taken at a clamped time of closest approach. Nothing is
 * kept between calls.
 */
#include "campaign/enemies/duelist/sage_prediction.h"

#include "campaign/enemies/enemy_geometry.h"
#include "combat/attachments/powerup_pickup.h"
#include "combat/fighter/gun_player.h"
#include "combat/projectiles/bullet.h"
#include "engine/physics/physics.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float NegligibleDrag = 0.001f;
constexpr float NegligibleDrift = 0.001f;
constexpr float WallGap = 0.01f;
constexpr float SageMaximumLeadTime = 0.85f;
constexpr int LeadPasses = 4;
constexpr float SageAimLookAhead = 0.28f;
constexpr float LeastUsefulSpin = 6;

/// The distance that a unit speed covers in that time while drag slows it.
float Coast(float drag, float seconds) {
    // As drag nears 0 the formula tends to plain `seconds`, so tiny drags take that branch instead
    // of dividing by almost nothing.
    return drag <= NegligibleDrag ? seconds : (1 - std::exp(-drag * seconds)) / drag;
}

bool IsTerrain(const SceneObject& object) {
    return !object.GetInParents<GunPlayer2D>() && !object.GetInParents<Bullet2D>() &&
           !object.GetInParents<PowerupPickup2D>();
}

} // namespace

Vec2 SagePrediction::PredictedBodyDrift(const RigidBody& body, Vec2 velocity, float seconds) {
    const Vec2 gravity = body.type == BodyType::Dynamic ? Gravity * body.gravityScale : Vec2::Zero;
    const float drag = body.linearDrag;
    const float coast = Coast(drag, seconds);
    return velocity * coast + gravity * (drag <= NegligibleDrag ? Square(seconds) / 2 : (seconds - coast) / drag);
}

Vec2 SagePrediction::ConstrainLeadToMap(const RigidBody& body, Vec2 drift) {
    if (drift.Length() < NegligibleDrift) return drift;
    for (const CastHit& hit : Physics::BodyCast(body, drift, drift.Length(), {.triggers = false})) {
        // Fighters, bullets and pickups do not stop a lead, nor does a surface that the drift runs
        // along or away from.
        if (!IsTerrain(hit.collider->Object()) || Dot(drift, hit.normal) >= -NegligibleDrift) continue;
        const Vec2 rest = drift - drift.Normalized() * std::max(hit.distance - WallGap, 0.0f);
        // Takes out only the part of the rest that pushes into the wall. A drift of (3, 0) that
        // meets a wall with normal (-1, 0) at distance 1 has a rest of 2.01 and ends as (0.99, 0).
        return drift - hit.normal * std::min(Dot(hit.normal, rest), 0.0f);
    }
    return drift;
}

Vec2 SagePrediction::PredictedLead(const RigidBody& target, Vec2 origin, float projectileSpeed) {
    if (projectileSpeed <= 0 || !target.simulated) return Vec2::Zero;
    const Vec2 toTarget = target.WorldCenterOfMass() - origin;
    float flight = toTarget.Length() / std::max(projectileSpeed, 1.0f);
    Vec2 drift;
    // Flight time and drift depend on each other, so each pass feeds one into the other. At
    // distance 10 and projectile speed 20, a target receding at 4 without drag or gravity gives
    // drifts of 2, 2.4, 2.48 and 2.496, closing in on 2.5.
    for (int pass = 0; pass < LeadPasses; ++pass) {
        drift = PredictedBodyDrift(target, target.velocity, std::min(flight, SageMaximumLeadTime));
        flight = (toTarget + drift).Length() / projectileSpeed;
    }
    return ConstrainLeadToMap(target, drift);
}

float SagePrediction::ClosestApproachTime(Vec2 offset, Vec2 relativeVelocity) {
    // With almost no relative motion there is no approach to time. Minus infinity reads as already
    // passed, and `PredictedClearance` clamps it to 0, the present distance.
    return IsHeading(relativeVelocity) ? Dot(offset, relativeVelocity) / relativeVelocity.LengthSquared() : -Infinity;
}

float SagePrediction::PredictedClearance(Vec2 offset, Vec2 relativeVelocity) {
    const float time = Clamp(ClosestApproachTime(offset, relativeVelocity), 0, SageEvadeLookAhead);
    return Distance(offset, relativeVelocity * time);
}

float SagePrediction::AttackWindow(float distance) {
    return Lerp(12, 5.5f, InverseLerp(2.5f, 10, distance));
}

bool SagePrediction::SpinReachesAim(const RigidBody& body, float turn, float distance) {
    const float spin = body.angularVelocity;
    // A spin the wrong way, or one under 6 degrees a second, will not bring the muzzle round.
    if (turn * spin <= 0 || std::abs(spin) < LeastUsefulSpin) return false;
    return std::abs(turn) <= std::abs(spin) * Coast(body.angularDrag, SageAimLookAhead) + AttackWindow(distance);
}

} // namespace Wexmoral::TwoD
