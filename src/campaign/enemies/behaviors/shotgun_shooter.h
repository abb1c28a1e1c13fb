#pragma once

#include "campaign/enemies/behaviors/shooter.h"

namespace Wexmoral::TwoD {

class SpecialWeaponBody;

/// Pumps before every shot, and then fires wherever it has come to point.
class ShotgunShooter final : public RecoilShooter {
public:
    static constexpr float ShotgunWindupDuration = 0.58f;

    ShotgunShooter(CampaignEnemyAI2D& owner, SpecialWeaponBody& ownBody, ShooterProfile shooting);

    void CancelAttack() override { EndWindup(); }

private:
    void Fight() override;
    float LeadTime() const override { return ShotgunWindupDuration; }
    void EndWindup();

    SpecialWeaponBody& shotgun;
    std::optional<double> windupStartedAt;
};

} // namespace Wexmoral::TwoD
