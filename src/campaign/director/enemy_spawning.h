#pragma once

#include <cstddef>

#include "engine/math/vec2.h"

namespace Wexmoral::TwoD {

class GunPlayer2D;
struct CampaignLevel2D;
struct CampaignStage;

/// One spawn of one level.
struct EnemyOrder {
    const CampaignStage& stage;
    int chapter;
    const CampaignLevel2D& level;
    std::size_t index;
    Vec2 offset; ///< of the arena that it stands in
    GunPlayer2D& player;
};

/// Makes the gun, gives it its brain and its opening pose, and leaves it frozen.
GunPlayer2D& SpawnCampaignEnemy(const EnemyOrder& order);

} // namespace Wexmoral::TwoD
