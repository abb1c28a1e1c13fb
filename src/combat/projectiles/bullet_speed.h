#pragma once

#include <optional>
#include <vector>

#include "combat/projectiles/bullet_behavior.h"

namespace Wexmoral::TwoD {

/// How fast a projectile flies, in intrinsic units: its behaviour's speed or curve, and what the map has done to it.
class BulletSpeed {
public:
    static constexpr float Minimum = 0.1f;
    static constexpr float HeavyCoreSpeedMultiplier = 0.72f;
    static constexpr float MaxMapSpeedMultiplier = 2.25f;

    BulletSpeed() = default;
    BulletSpeed(float shotSpeed, BulletBehavior2D behavior, double now);

    /// The mean speed of an afterburn shot over a flight of that many seconds, in multiples of the shot's speed.
    static float AfterburnAverageSpeedMultiplier(float projectileLifetime);

    float MoveSpeed() const { return moveSpeed; }
    /// Below 1 inside a time lens.
    float MapTimeScale() const { return currentMapTimeScale; }

    /// Follows the afterburn curve and the time-lens blend for one physics step.
    void Step(double stepTime, float stepLength);

    /// Scales the present speed alone, so an afterburn is back on its curve in the next step.
    void Retain(float factor);
    /// Scales the afterburn curve too.
    void Scale(float factor);
    /// A bullet curtain's boost. Together they reach `MaxMapSpeedMultiplier` at most.
    void Boost(float factor);
    /// A kinetic pulse's push. Together they double the speed at most.
    void Pulse(float velocityDelta);

    /// Of overlapping lenses the slowest wins.
    void EnterLens(int lensId, float scale, float blendDuration);
    void ExitLens(int lensId, float blendDuration);
    void ClearLenses();

private:
    struct Afterburn {
        double startTime;
        float startSpeed, targetSpeed;
    };
    struct Lens {
        int id;
        float scale;
    };

    void BlendToSlowestLens(float blendDuration);

    float moveSpeed = 15;
    std::optional<Afterburn> afterburn;
    float mapSpeedMultiplier = 1;
    float kineticPulseSpeedMultiplier = 1;

    std::vector<Lens> lenses;
    float currentMapTimeScale = 1;
    float targetMapTimeScale = 1;
    float mapTimeScaleBlendSpeed = 0;
};

} // namespace Wexmoral::TwoD
