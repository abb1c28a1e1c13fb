/*
 * Checks the campaign's level tables by walking through every chapter and comparing the levels
 * that meet a condition with a fixed list of chapter and number pairs. Where does the walking: it
 * reads a chapter's levels, then marks that chapter completed, which unlocks the next. Tests that
 * need locked chapters use GetLevel without calling Where first. A change to the level data that
 * moves a boss, a shared spawn pattern or a portrait exception shows up as a difference in one of
 * the lists.
 */
#include "campaign/levels/campaign_level_generator.h"
#include "campaign/levels/portrait_openings.h"
#include "core/progress/campaign_level_sequence.h"
#include "core/progress/campaign_progress_service.h"
#include "support/game_test.h"

namespace Wexmoral::TwoD {
namespace {

using CampaignLevelGenerator2D::GetLevel;
using Core::CampaignLevelSequence::GetLevelCount;
using Levels = std::vector<std::pair<int, int>>;

class LevelsTest : public GameTest {
protected:
    LevelsTest() { App::StartGame({}); }

    /// Unlocks the whole campaign, and lists the levels that pass.
    static Levels Where(const std::function<bool(int, const CampaignLevel2D&)>& passes) {
        Levels found;
        for (int chapter = 1; chapter <= 4; ++chapter) {
            for (int number = 1; number <= GetLevelCount(chapter); ++number) {
                const CampaignLevel2D level = GetLevel(chapter, number);
                if (passes(chapter, level)) found.emplace_back(chapter, level.number);
            }
            // This has to follow the inner loop and precede the next chapter: GetLevel answers for
            // a locked chapter with chapter one's level, so the lists would otherwise fill with
            // repeats.
            Core::CampaignProgressService::MarkChapterCompleted(chapter, GetLevelCount(chapter));
        }
        return found;
    }
};

TEST_F(LevelsTest, NumbersAreClampedAndLockedChaptersGiveChapterOne) {
    EXPECT_EQ(GetLevel(1, -3).number, 1);
    EXPECT_EQ(GetLevel(1, 12).englishIntroTitle, "LEVEL 009  GRAVITY DUEL");
    // Chapters 0 and 7 do not exist and chapter 2 is still locked, as nothing has been completed
    // yet. All three fall back to chapter one's level 4. The chapter generators below are asked
    // directly, so they only clamp the number and ignore the lock.
    for (const int chapter : {0, 2, 7}) EXPECT_EQ(GetLevel(chapter, 4).enemies, GetLevel(4).enemies);
    EXPECT_EQ(ChapterTwoLevelGenerator2D::GetLevel(99).number, 10);
    EXPECT_EQ(ChapterFourLevelGenerator2D::GetLevel(0).number, 1);
}

TEST_F(LevelsTest, DifficultyFollowsTheSourceNumber) {
    EXPECT_FLOAT_EQ(GetLevel(8).difficulty, 0.881f);
    // Level 9 is slightly easier than level 8, so difficulty must not be assumed to rise with the
    // level number.
    EXPECT_FLOAT_EQ(GetLevel(9).difficulty, 0.876f);
    EXPECT_FLOAT_EQ(ChapterTwoLevelGenerator2D::GetLevel(9).difficulty, 1.152f);
}

TEST_F(LevelsTest, EveryLevelIsDistinctAndItsEnemiesExist) {
    std::vector<CampaignLevel2D> seen;
    const Levels faulty = Where([&](int, const CampaignLevel2D& level) {
        // A map may return and so may a set of enemies; only the two together make a repeat. The
        // level is added to the list after this search, or it would match itself.
        const bool repeated = std::ranges::any_of(seen, [&](const auto& other) {
            return other.mapIndex == level.mapIndex && other.enemies == level.enemies;
        });
        seen.push_back(level);
        return repeated || level.enemies.empty() || std::ranges::any_of(level.enemies, [](const auto& spawn) {
                   return !spawn.IsMirrorBoss() && !CampaignEnemyVariants2D::IsValid(spawn.type, spawn.size);
               });
    });
    EXPECT_EQ(faulty, Levels{});
    // The chapters hold 9, 10, 11 and 13 levels, which makes 43.
    EXPECT_EQ(seen.size(), 43u);
}

TEST_F(LevelsTest, SpecialLevelsAreWhereTheDirectorExpectsThem) {
    EXPECT_EQ(Where([](int, const auto& level) { return level.IsBossLevel(); }),
              (Levels{{1, 9}, {2, 10}, {3, 11}, {4, 13}}));
    EXPECT_EQ(Where([](int, const auto& level) { return level.immediateEnemyOpeningShot; }),
              (Levels{{3, 7}, {3, 8}, {3, 9}, {3, 10}}));
    EXPECT_EQ(Where([](int, const auto& level) { return level.enemies.back().teamId == 103 && level.mapIndex == 8; }),
              (Levels{{4, 9}, {4, 10}, {4, 11}, {4, 12}, {4, 13}}));
    // Picks the levels where the player starts at the centre, surrounded: -spawn.position points
    // from an enemy to the origin, and each enemy must face almost exactly that way.
    EXPECT_EQ(Where([](int, const auto& level) {
                  return level.playerSpawnPosition == Vec2::Zero &&
                         std::ranges::all_of(level.enemies, [](const auto& spawn) {
                             return AngleBetween(Vec2::FromAngle(spawn.rotation), -spawn.position) < 0.1f;
                         });
              }),
              (Levels{{3, 9}, {3, 10}, {4, 2}, {4, 3}, {4, 5}}));
}

TEST_F(LevelsTest, PortraitRulesFindTheirSpawns) {
    const auto levelsWith = [](auto rule) {
        return Where([=](int chapter, const CampaignLevel2D& level) {
            // The conversion to bool lets one helper serve both a rule that may return a rotation
            // and one that gives a plain yes or no.
            return std::ranges::any_of(level.enemies,
                                       [&](const auto& spawn) { return bool(rule(chapter, level.number, spawn)); });
        });
    };
    EXPECT_EQ(levelsWith(MobileArenaLayout2D::TryGetPortraitEnemyOpeningRotation), (Levels{{1, 5}, {3, 6}, {4, 10}}));
    EXPECT_EQ(levelsWith(MobileArenaLayout2D::NeedsPortraitTwinShotgunClearance), (Levels{{2, 9}}));

    auto swapped = ChapterFourLevelGenerator2D::GetLevelForLayout(10, false).enemies;
    // The two layouts of this level may differ only in that the first two enemies trade places;
    // type, size, rotation and order must stay equal.
    std::swap(swapped[0].position, swapped[1].position);
    EXPECT_EQ(ChapterFourLevelGenerator2D::GetLevelForLayout(10, true).enemies, swapped);
}

} // namespace
} // namespace Wexmoral::TwoD
