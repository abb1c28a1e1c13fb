#pragma once

#include "engine/math/vec2.h"

/// The weight of a strong hit: a burst, a hit-stop and a camera kick. One cooldown lets only the first of a flurry
/// through; a `Try` that it refuses returns false.
namespace Wexmoral::TwoD::StrongImpactFeedback2D {

enum class NonMeleeImpactStyle { SharedMeleeBurst = 0, DirectionalSpray = 1 };

/// Unscaled seconds.
constexpr float GlobalStrongImpactCooldown = 0.32f;

inline NonMeleeImpactStyle ActiveNonMeleeImpactStyle = NonMeleeImpactStyle::SharedMeleeBurst;

inline bool UseDirectionalNonMeleeImpact() {
    return ActiveNonMeleeImpactStyle == NonMeleeImpactStyle::DirectionalSpray;
}

bool TryPlayMeleeFull(Vec2 contactPoint, Vec2 impactDirection, bool playClashAudio = false);
/// A directional spray shows even when the rest is refused.
bool TryPlayNonMeleeFull(Vec2 contactPoint, Vec2 incomingDirection);
bool TryPlayNonMeleeVisualOnly(Vec2 contactPoint, Vec2 incomingDirection);
/// Neither heeds nor starts the cooldown.
void PlayHeavyCoreVisualOnly(Vec2 contactPoint, Vec2 incomingDirection);

/// Start-up hook.
void ResetStaticState();

} // namespace Wexmoral::TwoD::StrongImpactFeedback2D
