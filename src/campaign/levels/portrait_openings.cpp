/*
 * Picks out authored enemies that need special treatment in portrait. Each lookup packs the
 * chapter, the level and the spawn's type and size into one value and compares it with fixed
 * entries.
 */
#include "campaign/levels/portrait_openings.h"

namespace Wexmoral::TwoD::MobileArenaLayout2D {
namespace {

using enum CampaignEnemyType2D;
using enum CampaignEnemySize2D;

struct Opening {
    int chapter;
    int level;
    CampaignEnemyType2D type;
    CampaignEnemySize2D size;

    // All four fields must match, so changing an enemy's size or moving its level quietly ends its
    // special treatment until the table follows.
    bool operator==(const Opening&) const = default;
};

constexpr float FacingDown = -90;
constexpr Opening TurnedOpenings[] = {{1, 5, Dagger, Large}, {3, 6, Shotgun, ExtraLarge}, {4, 10, Dagger, Large}};
constexpr Opening TwinShotguns{2, 9, Shotgun, Large};

} // namespace

std::optional<float> TryGetPortraitEnemyOpeningRotation(int chapter, int levelNumber,
                                                        const CampaignEnemySpawn2D& spawn) {
    for (const Opening& turned : TurnedOpenings) {
        if (turned == Opening{chapter, levelNumber, spawn.type, spawn.size}) return FacingDown;
    }
    return std::nullopt;
}

// The position is not compared, so both twins of that level match.
bool NeedsPortraitTwinShotgunClearance(int chapter, int levelNumber, const CampaignEnemySpawn2D& spawn) {
    return TwinShotguns == Opening{chapter, levelNumber, spawn.type, spawn.size};
}

} // namespace Wexmoral::TwoD::MobileArenaLayout2D
