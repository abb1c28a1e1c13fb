#pragma once

#include "campaign/levels/campaign_level.h"

// Every `GetLevel` takes the number that the player sees, and clamps it to its chapter.
namespace Wexmoral::TwoD {

/// The catalogue of the campaign's levels.
namespace CampaignLevelGenerator2D {

/// A chapter that is locked or unknown gives chapter one's level.
CampaignLevel2D GetLevel(int chapter, int levelNumber);
/// Of chapter one.
CampaignLevel2D GetLevel(int levelNumber);

/// Whether the level drops pickups: none does, unless the build switches the campaign's pickups on.
bool ShouldAllowPowerupPickups(int levelNumber);

/// Whether an elite shotgun may carry it: the attachments that change the shot itself.
bool IsBallisticEliteAttachment(PowerupType2D attachment);

} // namespace CampaignLevelGenerator2D

namespace ChapterTwoLevelGenerator2D {
CampaignLevel2D GetLevel(int number);
}

namespace ChapterThreeLevelGenerator2D {
CampaignLevel2D GetLevel(int number);
}

namespace ChapterFourLevelGenerator2D {

/// For the layout in effect.
CampaignLevel2D GetLevel(int number);
CampaignLevel2D GetLevelForLayout(int number, bool portraitTournament);

} // namespace ChapterFourLevelGenerator2D
} // namespace Wexmoral::TwoD
