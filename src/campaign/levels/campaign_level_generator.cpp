/*
 * Picks the chapter's own generator for a level and then applies the build's pickup setting, so
 * that the setting holds for each chapter alike.
 */
#include "campaign/levels/campaign_level_generator.h"

#include "combat/visuals/ballistic_elite_visual.h"
#include "core/build_switches.h"
#include "core/progress/campaign_progress_service.h"

namespace Wexmoral::TwoD::CampaignLevelGenerator2D {

CampaignLevel2D GetLevel(int chapter, int levelNumber) {
    using namespace Core::CampaignProgressService;
    CampaignLevel2D level = [&] {
        // A chapter that is not playable is swapped for chapter one, which the default branch
        // serves.
        switch (IsChapterPlayable(chapter) ? chapter : ChapterOne) {
            case ChapterTwo: return ChapterTwoLevelGenerator2D::GetLevel(levelNumber);
            case ChapterThree: return ChapterThreeLevelGenerator2D::GetLevel(levelNumber);
            case ChapterFour: return ChapterFourLevelGenerator2D::GetLevel(levelNumber);
            default: return GetLevel(levelNumber);
        }
    }();
    // Set last, overwriting whatever the chapter's generator chose for pickups.
    level.allowPowerupPickups = ShouldAllowPowerupPickups(level.number);
    return level;
}

bool ShouldAllowPowerupPickups(int /*levelNumber*/) {
    return Core::buildSwitches.campaignPickups;
}

bool IsBallisticEliteAttachment(PowerupType2D attachment) {
    return BallisticEliteVisual2D::IsAllowedBallisticType(attachment);
}

} // namespace Wexmoral::TwoD::CampaignLevelGenerator2D
