#pragma once

#include <optional>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/sprite_prefetch.h"
#include "engine/scene/routine.h"

namespace Wexmoral::TwoD {

class CampaignRun;
class GunPlayer2D;

/// Builds the next level off screen while the player reads the result: the map, then the pictures of its kinds of
/// enemy that no level before it showed, read on other threads, then one enemy a frame.
class NextLevelPreload {
public:
    explicit NextLevelPreload(CampaignRun& owner) : run(owner) {}

    void Begin(int level);
    /// Hands over the map and the enemies so far. Nothing, and all is discarded, unless that level's map stands.
    std::optional<std::vector<Ref<GunPlayer2D>>> Take(int level);
    void Cancel();

private:
    Routine Preload(int level);

    CampaignRun& run;
    RoutineHandle routine;
    std::optional<int> levelWithMap;
    SpritePrefetch enemyPictures;
    std::vector<Ref<GunPlayer2D>> enemies;
};

} // namespace Wexmoral::TwoD
