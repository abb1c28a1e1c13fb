#pragma once

#include <span>

/// Each chapter was authored as fifteen source levels. The player sees only the released ones, numbered from 1.
/// An unknown chapter throws std::invalid_argument, except in `GetLevelCount`.
namespace Wexmoral::Core::CampaignLevelSequence {

/// The released source levels, in play order.
std::span<const int> LevelsFor(int chapter);
/// 0 for an unknown chapter.
int GetLevelCount(int chapter);
/// Throws std::invalid_argument for a level that the chapter does not have.
int GetSourceLevelNumber(int chapter, int level);
/// 0 for a source level that is not released.
int GetLevelNumberForSource(int chapter, int sourceLevel);
/// Older builds saved source levels. This is the first released level at or after one, or else the chapter's last.
int GetLevelNumberForLegacyProgress(int chapter, int oldHighest);

} // namespace Wexmoral::Core::CampaignLevelSequence
