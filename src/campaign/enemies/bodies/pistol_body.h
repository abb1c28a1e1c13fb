#pragma once

#include "campaign/enemies/bodies/enemy_body.h"

namespace Wexmoral::TwoD {

/// One sprite that breaks into the standard pieces. It serves every kind that has no body of its own.
class PistolBody final : public EnemyBody {
public:
    static constexpr Vec2 PistolMuzzleLocalPosition{0.342f, 0.0625f};

    PistolBody(GunPlayer2D& owner, const EnemyBlueprint& blueprint);

private:
    static std::vector<Shape> Shapes();
};

} // namespace Wexmoral::TwoD
