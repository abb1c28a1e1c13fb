#pragma once

#include <cstdint>

namespace Wexmoral {

/// The game's clocks, in seconds. All but `Real` are constant within a frame.
namespace Time {

constexpr float BaseStepLength = 0.02f;

/// Scaled time. Inside a physics step it reads that step's time.
double Now();
/// The scaled length of this frame, or of the step inside a physics step.
float Delta();
double UnscaledNow();
float UnscaledDelta();
/// The wall clock, which moves within a frame; under a virtual clock, the unscaled time.
double Real();
/// One number serves input, UI events and updates. It is 0 before the first frame.
std::int64_t Frame();

float Scale();
/// Takes effect from the next frame, except that 0 also ends this frame's physics steps.
void SetScale(float scale);

/// The base length times the time scale, so that slow motion stays smooth; the base length at scale 0.
float StepLength();
/// The scaled time of the latest physics step. It rises with every step.
double StepTime();
bool InStep();
/// How far this frame lies between the latest physics step and the next, 0..1.
float StepFraction();

/// Scaled seconds since a reading of `Now`.
inline float Since(double time) {
    return static_cast<float>(Now() - time);
}
inline float UnscaledSince(double time) {
    return static_cast<float>(UnscaledNow() - time);
}

} // namespace Time
} // namespace Wexmoral
