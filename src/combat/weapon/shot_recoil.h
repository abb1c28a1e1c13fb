#pragma once

#include "engine/math/vec2.h"

namespace Wexmoral {
class RigidBody;
}

namespace Wexmoral::TwoD {

struct Shot;
struct WeaponSettings;

/// What a shot does to the gun that fires it, under the current fire-input model.
namespace ShotRecoil {

/// The velocity of a body of that mass right after the shot.
Vec2 VelocityAfter(const Shot& shot, const WeaponSettings& settings, Vec2 velocity, float mass);

/// The spin comes from `targetTorque` alone, wherever the muzzle lies from the centre of mass, so that attachments
/// and mirroring do not change how a gun turns.
void Apply(const Shot& shot, const WeaponSettings& settings, RigidBody& body, float targetTorque);

} // namespace ShotRecoil
} // namespace Wexmoral::TwoD
