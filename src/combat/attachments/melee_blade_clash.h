#pragma once

#include "engine/math/vec2.h"

namespace Wexmoral {
class Collider;
}

/// Blade against blade: both sides are hurt and thrown apart, once for each contact.
namespace Wexmoral::TwoD::MeleeBladeClash2D {

/// Game seconds before the same two blades can clash again.
constexpr float PairRetriggerCooldown = 0.7f;

/// True when the contact is a clash, even one without effect: it then deals no ordinary melee hit.
bool TryHandle(const Collider& first, const Collider& second, Vec2 contactPoint);
void EndContact(const Collider& first, const Collider& second);
/// Ends all of a blade's contacts.
void ReleaseBlade(const Collider& blade);
/// Start-up hook, first phase.
void ResetStaticState();

} // namespace Wexmoral::TwoD::MeleeBladeClash2D
