#pragma once

#include <cstdint>

namespace Wexmoral {
class SceneObject;
}

namespace Wexmoral::TwoD {

class Health2D;

/// Brings the events of a fight to the faces of those involved. An actor is a fighter's object or any of its parts;
/// one that is missing or has no face is skipped.
namespace PlayerFaceCombatFeedback2D {

/// Start-up hook.
void ResetStaticState();

void NotifyHit(const SceneObject* attacker);
/// Only if the target has accepted damage since its version was read.
void NotifyAcceptedHit(const SceneObject* attacker, const Health2D& target, std::uint32_t previousDamageVersion);
void NotifyHurt(const SceneObject* actor);
void NotifyClash(const SceneObject* firstActor, const SceneObject* secondActor);

} // namespace PlayerFaceCombatFeedback2D
} // namespace Wexmoral::TwoD
