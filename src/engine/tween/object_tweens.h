#pragma once

#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace Wexmoral {

Tween TweenLocalRotation(SceneObject& object, float endDegrees, float duration);
Tween TweenScale(SceneObject& object, Vec2 end, float duration);
inline Tween TweenScale(SceneObject& object, float uniform, float duration) {
    return TweenScale(object, Vec2::Splat(uniform), duration);
}

/// Swings to either side by up to `strength` degrees, `vibrato` times a second, and ends where it began.
/// `randomness` (0..90) is how uneven the swings are.
Tween ShakeRotation(SceneObject& object, float duration, float strength, int vibrato, float randomness);

} // namespace Wexmoral
