/*
 * Moves the main camera by the sum of short, fading offsets. Pulse and Kick clamp their input and
 * pass a request to Add, which stamps it and stores it in the component on the camera's object,
 * creating that if needed. Each late update drops expired requests and sets the position afresh
 * from a remembered base. When the last one ends, the base is restored and forgotten, so the
 * camera can be moved freely between shakes.
 */
#include "feel/effects/screen_shake.h"

#include "engine/math/curve.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {
namespace {

// Starts at full displacement, swings past the rest point to -0.36 at 16 percent of the time, and
// crosses it in smaller swings until it ends at 0.
float DampedKickCurve(float progress) {
    static const Curve swing = [] {
        Curve curve{{0, 1}, {0.16f, -0.36f}, {0.38f, 0.18f}, {0.68f, -0.07f}, {1, 0}};
        curve.smooth = true;
        return curve;
    }();
    return swing.Evaluate(progress);
}

} // namespace

void ScreenShake2D::Pulse(float amplitude, float duration, float frequency) {
    Add({.mode = ShakeMode::Noise,
         .amplitude = Clamp(amplitude, 0, 0.28f),
         .duration = Clamp(duration, 0.02f, 0.35f),
         .frequency = Clamp(frequency, 8, 90)});
}

// The minus applies after the fallback: a shot to the right throws the camera left, and so does
// one without a direction.
void ScreenShake2D::Kick(Vec2 shotDirection, float amplitude, float duration) {
    Add({.mode = ShakeMode::Kick,
         .amplitude = Clamp(amplitude, 0, 0.48f),
         .duration = Clamp(duration, 0.06f, 0.38f),
         .direction = -shotDirection.DirectionOr(Vec2::Right)});
}

ScreenShake2D* ScreenShake2D::EnsureInstance() {
    const Camera* camera = Camera::Main();
    return camera ? &camera->Object().GetOrAdd<ScreenShake2D>() : nullptr;
}

void ScreenShake2D::ClearForFocus(const Camera* camera) {
    // Looks the component up without adding one, so a camera that has never shaken stays as it is.
    if (auto* shake = camera ? camera->Object().Get<ScreenShake2D>() : nullptr) shake->ClearOffsetAndRequests();
}

void ScreenShake2D::OnCreate() {
    noiseSeed = {Random::Range(1, 1000), Random::Range(1, 1000)};
}

void ScreenShake2D::OnLateUpdate() {
    std::erase_if(requests,
                  [](const auto& request) { return Time::UnscaledSince(request.startTime) >= request.duration; });
    if (requests.empty()) return ClearOffsetAndRequests();

    // Taken only on the first frame of a run. Reading it on each frame would take in the previous
    // offset, and the camera would drift away.
    if (!baseLocalPosition) baseLocalPosition = Object().LocalPosition();
    Vec2 position = *baseLocalPosition;
    for (const ShakeRequest& request : requests) position += OffsetOf(request);
    Object().SetLocalPosition(position);
}

void ScreenShake2D::Add(ShakeRequest request) {
    request.startTime = Time::UnscaledNow();
    if (ScreenShake2D* shake = EnsureInstance(); shake && request.amplitude > 0) shake->requests.push_back(request);
}

Vec2 ScreenShake2D::OffsetOf(const ShakeRequest& request) const {
    const float elapsed = Time::UnscaledSince(request.startTime);
    const float progress = Clamp01(elapsed / request.duration);
    // Falls smoothly from 1 to 0 and is 0.5 at half time. The floor keeps a rounding error from
    // giving pow a negative base, which would yield NaN.
    const float envelope = std::max(1 - SmoothStep(progress), 0.0f);
    if (request.mode == ShakeMode::Noise) {
        const float t = request.frequency * elapsed;
        const Vec2 noise{PerlinNoise(noiseSeed.x, t), PerlinNoise(noiseSeed.y, t + 17.3f)};
        // Noise around 0 to 1 is spread to -1 to 1 on each axis. At half time an amplitude of 0.2
        // thus moves the camera by about 0.1 at most per axis.
        return (noise * 2 - Vec2::One) * (request.amplitude * envelope);
    }
    // The sideways part is 0 at the start, so a kick begins exactly along its direction at full
    // amplitude.
    const float wobble = 0.18f * std::sin(3.4f * Pi * progress);
    const Vec2 swing = request.direction * DampedKickCurve(progress) + request.direction.Perpendicular() * wobble;
    return swing * (request.amplitude * std::pow(envelope, 0.82f));
}

// Does nothing to the position when no base is held, so calling it twice, or on a camera at rest,
// moves nothing.
void ScreenShake2D::ClearOffsetAndRequests() {
    if (baseLocalPosition) Object().SetLocalPosition(*baseLocalPosition);
    baseLocalPosition.reset();
    requests.clear();
}

} // namespace Wexmoral::TwoD
