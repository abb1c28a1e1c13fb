#pragma once

#include "engine/physics/rigid_body.h"

namespace Wexmoral::TwoD {

/// The Sage's physics. Angles are degrees.
namespace SagePrediction {

constexpr float SageEvadeLookAhead = 0.35f;

/// How far a body that starts at that velocity gets in that time, under gravity and drag.
Vec2 PredictedBodyDrift(const RigidBody& body, Vec2 velocity, float seconds);
/// Stops a body's drift just short of the first wall in its way, and slides the rest along that wall.
Vec2 ConstrainLeadToMap(const RigidBody& body, Vec2 drift);
/// How far the target will have moved when a projectile from `origin` reaches it. Zero for a speed of 0.
Vec2 PredictedLead(const RigidBody& target, Vec2 origin, float projectileSpeed);

/// When a projectile comes closest to something at that offset from it. Negative once it has passed.
float ClosestApproachTime(Vec2 offset, Vec2 relativeVelocity);
/// How close it comes within the look-ahead.
float PredictedClearance(Vec2 offset, Vec2 relativeVelocity);

/// How far off its aim the Sage fires: less, the farther the target.
float AttackWindow(float distance);
/// Whether the body's spin will soon carry the muzzle through `turn`, to within the attack window.
bool SpinReachesAim(const RigidBody& body, float turn, float distance);

} // namespace SagePrediction

} // namespace Wexmoral::TwoD
