/*
 * Turns each frame's length into scaled and unscaled time and into a backlog of fixed 0.02-second
 * physics steps. BeginFrame must come first; BeginStep then takes one step at a time off the
 * backlog until it returns false. The Time functions read the shared Clock, and inside a step Now
 * and Delta give the step's time and length instead of the frame's.
 */
#include "engine/scene/clock.h"

#include <algorithm>

#include "engine/base/stopwatch.h"
#include "engine/scene/time.h"

namespace Wexmoral {
namespace {

constexpr double StepPeriod = 0.02;
// Frame lengths such as 1/60 do not add up to whole steps exactly.
constexpr double RoundingSlack = 1e-9;

} // namespace

Clock::Clock(bool virtualTime) : isVirtual(virtualTime), realOrigin(SteadySeconds()) {}

void Clock::BeginFrame(double seconds) {
    const double gameSeconds = std::min(seconds, MaxFrameSeconds);
    ++frame;
    frameScale = scale;
    unscaledNow += seconds;
    unscaledDelta = static_cast<float>(seconds);
    now += gameSeconds * scale;
    delta = static_cast<float>(gameSeconds * scale);
    if (scale > 0) backlog += gameSeconds;
}

bool Clock::BeginStep() {
    if (backlog + RoundingSlack < StepPeriod || frameScale <= 0) return false;
    // The scale fell to zero after the frame began, so its remaining steps are dropped rather than
    // run once time moves again.
    if (scale <= 0) {
        backlog = 0;
        return false;
    }
    backlog -= StepPeriod;
    // The backlog still left is how far this step lies behind the frame: at scale 1, with now at
    // 1.05 and 0.05 of backlog, the steps land on 1.02 and 1.04.
    stepTime = now - backlog * frameScale;
    inStep = true;
    return true;
}

double Clock::Real() const {
    return isVirtual ? unscaledNow : SteadySeconds() - realOrigin;
}

double Time::Now() {
    return InStep() ? StepTime() : Clock::Get().now;
}
float Time::Delta() {
    return InStep() ? StepLength() : Clock::Get().delta;
}
double Time::UnscaledNow() {
    return Clock::Get().unscaledNow;
}
float Time::UnscaledDelta() {
    return Clock::Get().unscaledDelta;
}
double Time::Real() {
    return Clock::Get().Real();
}
std::int64_t Time::Frame() {
    return Clock::Get().frame;
}
float Time::Scale() {
    return Clock::Get().scale;
}
void Time::SetScale(float scale) {
    Clock::Get().scale = scale > 0 ? scale : 0;
}
double Time::StepTime() {
    return Clock::Get().stepTime;
}
bool Time::InStep() {
    return Clock::Get().inStep;
}
float Time::StepFraction() {
    // RoundingSlack can leave the backlog just below zero, hence the clamp.
    return static_cast<float>(std::clamp(Clock::Get().backlog / StepPeriod, 0.0, 1.0));
}

float Time::StepLength() {
    const Clock& clock = Clock::Get();
    const float scale = clock.inStep ? clock.frameScale : clock.scale;
    return scale > 0 ? BaseStepLength * scale : BaseStepLength;
}

} // namespace Wexmoral
