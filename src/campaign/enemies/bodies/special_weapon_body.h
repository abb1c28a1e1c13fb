#pragma once

#include "campaign/enemies/bodies/enemy_body.h"

namespace Wexmoral::TwoD {

/// A shotgun, laser, repulsor or heavy core: drawn and broken part by part, and loaded for good.
class SpecialWeaponBody final : public EnemyBody {
public:
    SpecialWeaponBody(GunPlayer2D& owner, const EnemyBlueprint& blueprint);

    void Dismantle() override;
    /// The shotgun's pump, from 0 at rest to 1 all the way back.
    void SetPumpPull(float pull);

private:
    static std::vector<Shape> Shapes(CampaignEnemyType2D type);

    Ref<SpriteRenderer> pump;
};

} // namespace Wexmoral::TwoD
