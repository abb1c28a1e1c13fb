/*
 * Shapes a tween's progress. The ends are pinned first, so the formulas only handle t between 0
 * and 1, and Linear breaks out to return t as it is.
 */
#include "engine/tween/ease.h"

#include "engine/math/scalar.h"

namespace Wexmoral {

float Evaluate(Ease ease, float t, float overshoot) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float rest = 1 - t;
    switch (ease) {
        case Ease::Linear: break;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - rest * rest;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - rest * rest * rest;
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * rest * rest * rest;
        case Ease::OutSine: return std::sin(t * Pi / 2);
        case Ease::InOutSine: return (1 - std::cos(t * Pi)) / 2;
        case Ease::OutExpo: return 1 - std::exp2(-10 * t);
        // At t = 0.5 with an overshoot of 1.70158 this gives 1 + 0.25 * (1.70158 - 1.35079), about
        // 1.088, already past the target.
        case Ease::OutBack: return 1 + rest * rest * (overshoot - (overshoot + 1) * rest);
    }
    return t;
}

} // namespace Wexmoral
