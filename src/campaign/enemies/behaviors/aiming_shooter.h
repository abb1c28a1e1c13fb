#pragma once

#include "campaign/enemies/behaviors/shooter.h"

namespace Wexmoral::TwoD {

/// Turns itself to one random direction after another, and drifts.
class AimingShooter final : public ShooterBehavior {
public:
    AimingShooter(CampaignEnemyAI2D& owner, EnemyBody& ownBody, ShooterProfile shooting);

    void OnInitialFacing(Vec2 direction) override;
    void OnRetarget() override;
    void Step() override;

private:
    void PickRandomFireDirection();
    void PickMoveJitter();
    void TurnToFireDirection();

    float spawnAimAngle = 180; ///< degrees; outside a tournament it aims around this
    Vec2 fireDirection;
    double nextAimChangeTime = 0;
    Vec2 moveJitter;
    double nextMoveJitterTime = 0;
};

} // namespace Wexmoral::TwoD
