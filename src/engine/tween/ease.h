#pragma once

namespace Wexmoral {

enum class Ease { Linear, InQuad, OutQuad, InCubic, OutCubic, InOutCubic, OutSine, InOutSine, OutExpo, OutBack };

/// Makes OutBack pass its target by a tenth.
constexpr float DefaultOvershoot = 1.70158f;

/// The curve at `t`, which is clamped to 0..1. The result is not clamped.
float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);

} // namespace Wexmoral
