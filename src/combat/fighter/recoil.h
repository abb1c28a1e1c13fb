#pragma once

#include "engine/math/vec2.h"

namespace Wexmoral {
class RigidBody;
}

namespace Wexmoral::TwoD {

class TwoDTuning;

/// What one shot does to the gun that fired it.
struct Recoil {
    Vec2 direction;
    Vec2 impulse;
    Vec2 worldPoint;
    /// The whole angular impulse of the shot, wherever `worldPoint` lies.
    float targetTorque = 0;
    float charge = 0; ///< eased
    bool traction = false;
    /// With traction, the share of the sideways velocity that the shot takes away.
    float tractionSideVelocityDamping = 0;
};

/// Applies all of it by the current fire model. A spin against the shot's torque is stopped first.
void ApplyRecoil(RigidBody& body, const TwoDTuning& tuning, const Recoil& recoil);

/// The least speed along the recoil that a gun has right after a shot.
float MinimumRecoilSpeed(const TwoDTuning& tuning, float charge, bool traction);
/// The lift of a shot, as an impulse.
float ShotUpwardImpulse(const TwoDTuning& tuning, bool traction);
/// The angular impulse that `impulse` has about the centre of mass when it acts at `worldPoint`.
float CalculateTorqueImpulse(const RigidBody& body, Vec2 worldPoint, Vec2 impulse);
/// A further push that adds no spin.
void ApplyAttachmentRecoilPulse(RigidBody& body, Vec2 direction, float impulse);

} // namespace Wexmoral::TwoD
