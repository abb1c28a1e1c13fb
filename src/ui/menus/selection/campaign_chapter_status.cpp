/*
 * Works out a chapter's length, lock and progress from the saved campaign state, narrowed by the
 * portrait preview, which sets the length of chapter 1 and may lock a chapter.
 */
#include "ui/menus/selection/campaign_chapter_status.h"

#include "core/progress/campaign_progress_service.h"
#include "core/settings/scopes.h"

namespace Wexmoral::UI {

using namespace Core;

CampaignChapterStatus CampaignChapterStatus::Of(int chapter) {
    const bool previewed = PortraitPreviewScope::Active() && chapter == 1;
    CampaignChapterStatus status{.number = chapter};
    status.levelCount =
        previewed ? PortraitPreviewScope::MaxCampaignStage : CampaignProgressService::MaxLevelForChapter(chapter);
    status.locked =
        !CampaignProgressService::IsChapterPlayable(chapter) || !PortraitPreviewScope::CanPlayCampaignStage(chapter, 1);
    const int reached = CampaignProgressService::HighestLevel(chapter);
    status.highestLevel = std::min(reached, status.levelCount);
    if (status.locked) return status;
    // The highest level reached is still open, so it counts as cleared only once the chapter is
    // completed: of 12 levels with 5 reached, 4 are cleared.
    status.clearedLevels = CampaignProgressService::IsChapterCompleted(chapter)
                               ? status.levelCount
                               : std::min(reached - 1, status.levelCount);
    return status;
}

} // namespace Wexmoral::UI
