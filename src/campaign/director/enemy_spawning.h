#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/math/vec2.h"

namespace Wexmoral::TwoD {

class GunPlayer2D;
struct CampaignLevel2D;
struct CampaignStage;
class EnemyArchetypes2D;

/// One spawn of one level.
struct EnemyOrder {
    const CampaignStage& stage;
    EnemyArchetypes2D& archetypes;
    int chapter;
    const CampaignLevel2D& level;
    std::size_t index;
    Vec2 offset; ///< of the arena that it stands in
    GunPlayer2D& player;
};

/// The pictures of the kinds of the level's enemies, which the first of each kind loads.
std::vector<std::string> EnemyPicturesOf(const CampaignLevel2D& level);

/// Makes the gun, gives it its brain and its opening pose, and leaves it frozen.
GunPlayer2D& SpawnCampaignEnemy(const EnemyOrder& order);

} // namespace Wexmoral::TwoD
