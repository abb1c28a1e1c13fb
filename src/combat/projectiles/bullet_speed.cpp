/*
 * Works out a projectile's speed from its shot, its behaviour and the effects of the map. For an
 * afterburn shot, each step recomputes the speed from a stored curve, so a lasting change has to
 * scale that curve and not just the present speed. Time lenses stay apart from this: they move a
 * separate time scale gradually towards that of the slowest lens.
 */
#include "combat/projectiles/bullet_speed.h"

#include "engine/math/scalar.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float AfterburnInitialSpeedMultiplier = 0.12f;
constexpr float AfterburnTargetSpeedMultiplier = 3.4f;
constexpr float AfterburnIgnitionDelay = 0.32f;
constexpr float AfterburnAccelerationDuration = 0.58f;
constexpr float MaxKineticPulseSpeedMultiplier = 2;
constexpr float MinLensScale = 0.05f;
constexpr float ScaleTolerance = 1e-4f;

} // namespace

// A shot speed of 15 gives a heavy core 10.8, while an afterburn starts at 1.8 and aims for 51.
BulletSpeed::BulletSpeed(float shotSpeed, BulletBehavior2D behavior, double now)
    : moveSpeed(std::max(shotSpeed, Minimum)) {
    if (behavior == BulletBehavior2D::HeavyCore) moveSpeed *= HeavyCoreSpeedMultiplier;
    if (behavior == BulletBehavior2D::Afterburn) {
        afterburn = {now, moveSpeed * AfterburnInitialSpeedMultiplier, moveSpeed * AfterburnTargetSpeedMultiplier};
        moveSpeed = afterburn->startSpeed;
    }
}

// Adds up the share of the speed gain over the flight and divides by its length. For 2.5 seconds,
// the ramp contributes 0.314 * 0.58 = 0.18 and full speed 1.6, so the mean is 0.12 + 3.28 * 1.78 /
// 2.5, about 2.46.
float BulletSpeed::AfterburnAverageSpeedMultiplier(float projectileLifetime) {
    const float flight = std::max(projectileLifetime, 1e-4f);
    const float burning = flight - AfterburnIgnitionDelay;
    const float u = Clamp01(burning / AfterburnAccelerationDuration);
    // The integral of SmoothStep(u²), and then of the full speed.
    const float swell = 3.0f / 5 * std::pow(u, 5.0f) - 2.0f / 7 * std::pow(u, 7.0f);
    const float gained =
        swell * AfterburnAccelerationDuration + std::max(0.0f, burning - AfterburnAccelerationDuration);
    return LerpUnclamped(AfterburnInitialSpeedMultiplier, AfterburnTargetSpeedMultiplier, gained / flight);
}

void BulletSpeed::Step(double stepTime, float stepLength) {
    if (afterburn) {
        // Negative until ignition, which the clamp turns into 0, so the start speed holds during
        // the delay.
        const float burning = static_cast<float>(stepTime - afterburn->startTime) - AfterburnIgnitionDelay;
        const float u = Clamp01(burning / AfterburnAccelerationDuration);
        moveSpeed = Lerp(afterburn->startSpeed, afterburn->targetSpeed, SmoothStep(u * u));
    }
    const float blend = stepLength * std::max(mapTimeScaleBlendSpeed, ScaleTolerance);
    // The floors on rate and step keep the scale moving until it arrives, even if the rate is
    // zero.
    currentMapTimeScale = MoveTowards(currentMapTimeScale, targetMapTimeScale, std::max(blend, ScaleTolerance));
}

void BulletSpeed::Retain(float factor) {
    moveSpeed = std::max(Minimum, moveSpeed * factor);
}

void BulletSpeed::Scale(float factor) {
    Retain(factor);
    if (!afterburn) return;
    afterburn->startSpeed = std::max(Minimum, afterburn->startSpeed * factor);
    afterburn->targetSpeed = std::max(Minimum, afterburn->targetSpeed * factor);
}

void BulletSpeed::Boost(float factor) {
    // Only the part that still fits under the cap is applied. After one boost of 1.8, a second
    // gives min(2.25, 3.24), so the speed grows by just 1.25.
    const float boosted = std::min(MaxMapSpeedMultiplier, mapSpeedMultiplier * Clamp(factor, 1, 3));
    Scale(boosted / mapSpeedMultiplier);
    mapSpeedMultiplier = boosted;
}

void BulletSpeed::Pulse(float velocityDelta) {
    // From a speed of 15, a push of 5 gives 1.33; a push of 20 at the new speed of 20 would double
    // it, but is cut to 2 / 1.33 = 1.5, ending at 30.
    const float factor =
        std::min(1 + velocityDelta / moveSpeed, MaxKineticPulseSpeedMultiplier / kineticPulseSpeedMultiplier);
    kineticPulseSpeedMultiplier *= factor;
    Scale(factor);
}

void BulletSpeed::EnterLens(int lensId, float scale, float blendDuration) {
    scale = Clamp(scale, MinLensScale, 1);
    const auto known = std::ranges::find(lenses, lensId, &Lens::id);
    if (known == lenses.end()) {
        lenses.push_back({lensId, scale});
    } else if (std::abs(known->scale - scale) > ScaleTolerance) {
        known->scale = scale;
    } else {
        // An unchanged lens must not restart a blend under way, as that would stretch it on each
        // repeated call.
        return;
    }
    BlendToSlowestLens(blendDuration);
}

void BulletSpeed::ExitLens(int lensId, float blendDuration) {
    if (std::erase_if(lenses, [&](const Lens& lens) { return lens.id == lensId; })) BlendToSlowestLens(blendDuration);
}

void BulletSpeed::ClearLenses() {
    lenses.clear();
    BlendToSlowestLens(0);
}

void BulletSpeed::BlendToSlowestLens(float blendDuration) {
    targetMapTimeScale = 1;
    for (const Lens& lens : lenses) targetMapTimeScale = std::min(targetMapTimeScale, lens.scale);
    if (blendDuration <= 0) currentMapTimeScale = targetMapTimeScale;
    // The rate closes the present gap in the given time: from 1 to 0.4 over 0.3 seconds is 2 per
    // second.
    mapTimeScaleBlendSpeed = std::abs(targetMapTimeScale - currentMapTimeScale) / std::max(blendDuration, 0.01f);
}

} // namespace Wexmoral::TwoD
