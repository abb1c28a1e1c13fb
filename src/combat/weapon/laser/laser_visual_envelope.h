#pragma once

namespace Wexmoral::TwoD {

/// One frame of a beam's three layers and of the orb at its origin, in world units.
struct LaserVisualFrame2D {
    float glowWidth = 0, glowAlpha = 0;
    float outerWidth = 0, outerAlpha = 0;
    float coreWidth = 0, coreAlpha = 0;
    float orbDiameter = 0, orbAlpha = 0;
};

namespace LaserVisualEnvelope2D {

constexpr float DischargePeakHoldDuration = 0.1f;
constexpr float DischargeAfterglowDuration = 0.42f;
constexpr float DischargeDuration = DischargePeakHoldDuration + DischargeAfterglowDuration;

/// The warning line and the growing orb.
LaserVisualFrame2D EvaluateCharge(float progress01, float telegraphWidth);
/// The fired beam holds, thins, and then fades.
LaserVisualFrame2D EvaluateDischarge(float elapsed, float beamWidth, float telegraphWidth);

} // namespace LaserVisualEnvelope2D
} // namespace Wexmoral::TwoD
