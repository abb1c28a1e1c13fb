/*
 * Compares the campaign selection catalog with the level generator, chapter by chapter, on map
 * index and enemy count.
 */
#include "app/campaign_catalog.h"

#include "campaign/levels/campaign_level_generator.h"
#include "core/progress/campaign_progress_service.h"
#include "support/engine_test.h"

namespace Wexmoral::App {
namespace {

using CampaignCatalogTest = EngineTest;

TEST_F(CampaignCatalogTest, ChaptersThatAreStillLockedGetTheirOwnLevels) {
    using namespace Core::CampaignProgressService;
    // Built once, before the loop completes any chapter. From chapter 2 on, rows made before any
    // completion are compared with levels generated after the previous chapter was completed.
    const auto catalog = BuildCampaignSelectionCatalog();
    for (int chapter = 1; chapter <= ChapterCount; ++chapter) {
        for (int number = 1; number <= MaxLevelForChapter(chapter); ++number) {
            const TwoD::CampaignLevel2D level = TwoD::CampaignLevelGenerator2D::GetLevel(chapter, number);
            const auto* row = catalog->TryGetLevel(chapter, number);
            ASSERT_TRUE(row);
            EXPECT_EQ(row->mapIndex, level.mapIndex) << chapter << "-" << number;
            EXPECT_EQ(row->enemyCount, std::ssize(level.enemies)) << chapter << "-" << number;
        }
        // Numbers start at 1, so one past the chapter's last level must find no row.
        EXPECT_FALSE(catalog->TryGetLevel(chapter, MaxLevelForChapter(chapter) + 1));
        MarkChapterCompleted(chapter, MaxLevelForChapter(chapter));
    }
}

} // namespace
} // namespace Wexmoral::App
