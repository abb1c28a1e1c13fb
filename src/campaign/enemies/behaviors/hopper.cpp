/*
 * Judges contacts, times hops and applies off-centre impulses for enemies that move by hopping.
 * TryStandOn turns a contact into a stretch of support that IsSupported reads back, and a landing
 * also moves nextHopTime, which BrakeForHop watches. Both are absolute times on the clock of
 * Time::Now.
 */
#include "campaign/enemies/behaviors/hopper.h"

#include "campaign/enemies/campaign_enemy_ai.h"
#include "combat/fighter/gun_player.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float EasyDifficulty = 0.85f, HardDifficulty = 1.45f;
constexpr float LeastFloorNormalY = 0.48f;
constexpr float HighestFloorPoint = 0.08f; ///< above the centre of mass
constexpr float StepsOfLastingSupport = 2.5f;
constexpr float BrakingSeconds = 0.1f;

} // namespace

Vec2 HopperBehavior::Forward() const {
    return Vec2::FromAngle(gun.Body().Rotation()) * (gun.VisualMirrored() ? -1 : 1);
}

float HopperBehavior::SideOf(float offsetX, float deadZone) const {
    if (std::abs(offsetX) >= deadZone) return Sign(offsetX);
    return gun.VisualMirrored() ? -1 : 1;
}

float HopperBehavior::Vigor() const {
    return InverseLerp(EasyDifficulty, HardDifficulty, enemy.Difficulty());
}

bool HopperBehavior::TryStandOn(const Contact& contact, ContactPhase phase) {
    if (phase == ContactPhase::Ends || contact.other.Object().GetInParents<GunPlayer2D>()) return false;
    const float highest = gun.Body().WorldCenterOfMass().y + HighestFloorPoint;
    const auto isFloor = [&](const ContactPoint& at) {
        // A unit normal with a y of 0.48 leans about 61 degrees from upright; anything steeper
        // counts as a wall. The height limit rejects contacts above the body.
        return at.normal.y >= LeastFloorNormalY && at.point.y <= highest;
    };
    if (std::none_of(contact.points.begin(), contact.points.end(), isFloor)) return false;

    const bool lands = phase == ContactPhase::Begins;
    // A lasting contact renews the support by 2.5 steps at a time, so it runs out soon after the
    // contact stops being reported.
    supportedUntil = Time::Now() + (lands ? gait.landingSupport : StepsOfLastingSupport * Time::StepLength());
    if (lands) PostponeHop();
    return true;
}

bool HopperBehavior::IsSupported() const {
    return Time::Now() <= supportedUntil;
}

void HopperBehavior::BrakeForHop() {
    // The exponential makes the loss of speed independent of the step length. An overdue hop gives
    // a negative difference, so the braking goes on until the hop is rescheduled.
    if (nextHopTime - Time::Now() <= BrakingSeconds)
        gun.Body().velocity.x *= std::exp(-gait.horizontalBrake * Time::StepLength());
}

void HopperBehavior::PostponeHop() {
    // The max can only put a hop off, so a landing cannot bring forward one that is due later.
    nextHopTime = std::max(nextHopTime, Time::Now() + gait.landingRecovery);
}

void HopperBehavior::Push(Vec2 impulse) {
    RigidBody& body = gun.Body();
    body.AddImpulseAt(impulse, body.WorldCenterOfMass() - Forward() * gait.forceOffset);
    LimitSpin();
}

void HopperBehavior::LimitSpin() {
    float& spin = gun.Body().angularVelocity;
    spin = Clamp(spin, -gait.maxAngularSpeed, gait.maxAngularSpeed);
}

} // namespace Wexmoral::TwoD
