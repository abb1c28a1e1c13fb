/*
 * Turns short directional pulses into the numbers that a distortion shader needs. Emit checks,
 * clamps and timestamps a pulse and appends it to one shared list. TryBuildFrameData drops the
 * finished pulses and converts the rest for the camera it is given, so the list is in world space
 * and only the frame data is in viewport space.
 */
#include "feel/effects/screen/shockwave_distortion.h"

#include "engine/render/camera.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD::ShockwaveDistortion2D {
namespace {

struct Pulse {
    Vec2 origin;
    Vec2 direction;
    float range;
    float halfAngle;
    float duration;
    double startTime;
    float distortionPixels;
    float seed;

    float Progress() const { return Time::UnscaledSince(startTime) / duration; }
};

std::vector<Pulse> activePulses;
std::uint32_t nextSeed = 1;

// Steps of 1/997 in the range from 0 up to but not including 1: the counter gives 1/997 first, and
// 0 when it reaches 997.
float TakeSeed() {
    constexpr std::uint32_t DistinctSeeds = 997;
    if (nextSeed == 0) nextSeed = 1;
    return static_cast<float>(nextSeed++ % DistinctSeeds) / DistinctSeeds;
}

} // namespace

void Emit(Vec2 origin, Vec2 direction, float range, float halfAngle, float duration, float distortionPixels) {
    if (distortionPixels <= 0 || duration <= 0 || range <= 0 || !direction.IsDirection()) return;
    // The front is the oldest, because pulses are only appended. This limit also keeps the slots
    // below within their fixed arrays, which are filled without a check.
    if (std::ssize(activePulses) >= MaxVisibleWaves) activePulses.erase(activePulses.begin());
    activePulses.push_back({.origin = origin,
                            .direction = direction.Normalized(),
                            .range = std::max(range, 0.01f),
                            .halfAngle = Clamp(halfAngle, 1, 89),
                            .duration = std::max(duration, 0.02f),
                            .startTime = Time::UnscaledNow(),
                            .distortionPixels = Clamp(distortionPixels, 1, 36),
                            .seed = TakeSeed()});
}

std::optional<FrameData> TryBuildFrameData(const Camera& camera) {
    std::erase_if(activePulses, [](const Pulse& pulse) { return pulse.Progress() >= 1; });
    if (activePulses.empty()) return std::nullopt;

    FrameData frame;
    for (const Pulse& pulse : activePulses) {
        const Vec2 origin = camera.WorldToViewport(pulse.origin);
        // World units become viewport heights: a range of 3 in a view 12 high gives 0.25.
        const float range = pulse.range / camera.View().height;
        const int slot = frame.count++;
        frame.originsAndDirections[slot] = {origin.x, origin.y, pulse.direction.x, pulse.direction.y};
        frame.waveParameters[slot] = {pulse.Progress(), range, std::cos(pulse.halfAngle * DegToRad),
                                      pulse.distortionPixels};
        frame.waveSeeds[slot] = {pulse.seed};
    }
    return frame;
}

void ResetState() {
    activePulses.clear();
    nextSeed = 1;
}

} // namespace Wexmoral::TwoD::ShockwaveDistortion2D
