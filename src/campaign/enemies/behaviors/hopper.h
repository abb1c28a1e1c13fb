#pragma once

#include "campaign/enemies/behaviors/enemy_behavior.h"

namespace Wexmoral::TwoD {

/// What the dagger and the grenade share: they never shoot, and chase their target in hops along the ground.
class HopperBehavior : public EnemyBehavior {
protected:
    struct Gait {
        /// An impulse acts this far behind the centre of mass, so that it also turns the body.
        float forceOffset;
        float maxAngularSpeed; ///< degrees a second
        float horizontalBrake; ///< a second
        /// A landing counts as standing for `landingSupport` seconds, and allows no hop for `landingRecovery`.
        float landingSupport, landingRecovery;
    };

    HopperBehavior(CampaignEnemyAI2D& owner, const Gait& ownGait) : EnemyBehavior(owner), gait(ownGait) {}

    /// Where the blade or the head points.
    Vec2 Forward() const;
    /// −1 or +1 towards something that far to the right; within `deadZone`, the side that it faces.
    float SideOf(float offsetX, float deadZone) const;
    /// The level's difficulty, as 0..1.
    float Vigor() const;

    /// True when the contact is one to stand on.
    bool TryStandOn(const Contact& contact, ContactPhase phase);
    bool IsSupported() const;
    void LeaveGround() { supportedUntil = -Never; }
    /// Slows it down in the last moment before a hop.
    void BrakeForHop();
    void PostponeHop();
    void Push(Vec2 impulse);
    void LimitSpin();

    double nextHopTime = Never;

private:
    Gait gait;
    double supportedUntil = -Never;
};

} // namespace Wexmoral::TwoD
