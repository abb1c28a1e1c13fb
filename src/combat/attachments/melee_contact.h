#pragma once

#include "engine/math/vec2.h"

namespace Wexmoral {
class RigidBody;
class SceneObject;
} // namespace Wexmoral

/// The rules that all melee attacks share.
namespace Wexmoral::TwoD::MeleeContact2D {

/// False in a pause, and for a fighter that is out of the fight or may not fire.
bool CanDealDamage(const SceneObject* owner);
/// First cancels the body's motion against the direction, so that the push always tells.
void PushAway(RigidBody* body, Vec2 direction, float impulse);

} // namespace Wexmoral::TwoD::MeleeContact2D
