#pragma once

#include "campaign/enemies/bodies/enemy_body.h"

namespace Wexmoral::TwoD {

/// A stick grenade, with a spark at its end that shows while the fuse burns. It leaves no pieces.
class GrenadeBody final : public EnemyBody {
public:
    GrenadeBody(GunPlayer2D& owner, const EnemyBlueprint& blueprint);

    void Dismantle() override;
    void SetMirrored(bool mirrored) override;

    /// `progress` runs from 0 to 1 over the fuse's `elapsed` seconds.
    void ShowFuse(float progress, float elapsed, bool flashOn);
    void HideFuse();

private:
    static std::vector<Shape> Shapes();

    void SetFlash(Color color, float amount);

    Ref<SpriteRenderer> spark;
};

} // namespace Wexmoral::TwoD
