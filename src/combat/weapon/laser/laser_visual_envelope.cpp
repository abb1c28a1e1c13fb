/*
 * Computes the widths and alphas of a beam as pure functions of time, one for the charge and one
 * for the discharge, with no state between calls.
 */
#include "combat/weapon/laser/laser_visual_envelope.h"

#include "engine/math/scalar.h"

namespace Wexmoral::TwoD::LaserVisualEnvelope2D {
namespace {

constexpr float MinWidth = 0.005f;

} // namespace

LaserVisualFrame2D EvaluateCharge(float progress01, float telegraphWidth) {
    const float growth = SmoothStep(progress01);
    // The lines stay dark until 18% of the charge and are fully faded in at 34%; the orb does not
    // use this factor, so it shows alone first.
    const float fadeIn = SmoothStep(InverseLerp(0.18f, 0.34f, progress01));
    const float width = std::max(telegraphWidth, MinWidth);
    return {
        .glowWidth = width * Lerp(2.8f, 4.4f, growth),
        .glowAlpha = Lerp(0.035f, 0.12f, growth) * fadeIn,
        .outerWidth = width * Lerp(0.62f, 1.15f, growth),
        .outerAlpha = Lerp(0.16f, 0.72f, growth) * fadeIn,
        .orbDiameter = Lerp(0.075f, 0.36f, growth),
        .orbAlpha = Lerp(0.24f, 0.88f, growth),
    };
}

LaserVisualFrame2D EvaluateDischarge(float elapsed, float beamWidth, float telegraphWidth) {
    const float beam = std::max(beamWidth, MinWidth);
    const float telegraph = std::max(telegraphWidth, MinWidth);
    // Stays 0 during the hold. At 0.31 s it is 0.5: body has dropped to about 0.18 while light is
    // still 1, so the beam thins before it dims.
    const float afterglow = InverseLerp(DischargePeakHoldDuration, DischargeDuration, elapsed);
    const float body = std::exp(-3.4f * afterglow) * (1 - SmoothStep(InverseLerp(0.82f, 1, afterglow)));
    const float light = 1 - SmoothStep(InverseLerp(0.58f, 1, afterglow));
    return {
        .glowWidth = Lerp(2.2f * telegraph, 3.05f * beam, body),
        .glowAlpha = 0.24f * light * Lerp(0.72f, 1, body),
        .outerWidth = Lerp(0.72f * telegraph, beam, body),
        .outerAlpha = 0.94f * light,
        .coreWidth = Lerp(MinWidth, 0.52f * beam, body),
        .coreAlpha = 0.96f * light,
        .orbDiameter = Lerp(0.16f, 0.48f, body),
        .orbAlpha = 0.86f * light,
    };
}

} // namespace Wexmoral::TwoD::LaserVisualEnvelope2D
