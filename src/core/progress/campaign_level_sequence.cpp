/*
 * Translates between the level numbers players see and the source numbers the levels were authored
 * under, using one table per chapter. A player's number is the position in the table plus one. The
 * binary search needs every table in ascending order.
 */
#include "core/progress/campaign_level_sequence.h"

#include <algorithm>
#include <stdexcept>

#include "core/progress/campaign_progress_service.h"

namespace Wexmoral::Core::CampaignLevelSequence {
namespace {

using namespace CampaignProgressService;

// Chapter one has no source level 3, so its third level is source 4. The lengths come from the
// progress service; a table with too few entries would be padded with zeros and lose its order.
constexpr int ChapterOneLevels[ChapterOneMaxLevel] = {1, 2, 4, 5, 6, 8, 9, 10, 15};
constexpr int ChapterTwoLevels[ChapterTwoMaxLevel] = {1, 2, 3, 4, 6, 8, 9, 10, 14, 15};
constexpr int ChapterThreeLevels[ChapterThreeMaxLevel] = {1, 2, 3, 5, 8, 10, 11, 12, 13, 14, 15};
constexpr int ChapterFourLevels[ChapterFourMaxLevel] = {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15};
constexpr std::span<const int> SourceLevels[ChapterCount] = {ChapterOneLevels, ChapterTwoLevels, ChapterThreeLevels,
                                                             ChapterFourLevels};

} // namespace

std::span<const int> LevelsFor(int chapter) {
    if (!IsKnownChapter(chapter)) throw std::invalid_argument("Unknown campaign chapter.");
    return SourceLevels[chapter - 1];
}

int GetLevelCount(int chapter) {
    return IsKnownChapter(chapter) ? static_cast<int>(LevelsFor(chapter).size()) : 0;
}

int GetSourceLevelNumber(int chapter, int level) {
    const auto levels = LevelsFor(chapter);
    if (level < 1 || level > std::ssize(levels))
        throw std::invalid_argument("Chapter level is outside the released sequence.");
    return levels[level - 1];
}

// The search yields the nearest released level, so the way back must be compared: in chapter one,
// source 3 finds level 3, which is source 4, and the answer is 0.
int GetLevelNumberForSource(int chapter, int sourceLevel) {
    const int level = GetLevelNumberForLegacyProgress(chapter, sourceLevel);
    return GetSourceLevelNumber(chapter, level) == sourceLevel ? level : 0;
}

int GetLevelNumberForLegacyProgress(int chapter, int oldHighest) {
    const auto levels = LevelsFor(chapter);
    // The last entry is left out of the search, so anything beyond it still lands there: in
    // chapter one 7 gives level 6, and 99 gives level 9.
    return static_cast<int>(std::lower_bound(levels.begin(), levels.end() - 1, oldHighest) - levels.begin()) + 1;
}

} // namespace Wexmoral::Core::CampaignLevelSequence
