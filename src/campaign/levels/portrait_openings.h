#pragma once

#include <optional>

#include "campaign/levels/campaign_enemy_spawn.h"

/// The few enemies that are too long to open as authored in the narrow portrait arena.
namespace Wexmoral::TwoD::MobileArenaLayout2D {

/// Nothing for an enemy that keeps its spawn's rotation.
std::optional<float> TryGetPortraitEnemyOpeningRotation(int chapter, int levelNumber,
                                                        const CampaignEnemySpawn2D& spawn);
bool NeedsPortraitTwinShotgunClearance(int chapter, int levelNumber, const CampaignEnemySpawn2D& spawn);

} // namespace Wexmoral::TwoD::MobileArenaLayout2D
