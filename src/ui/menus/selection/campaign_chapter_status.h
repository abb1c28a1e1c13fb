#pragma once

#include <algorithm>

namespace Wexmoral::UI {

/// How far the player has come in one chapter, as the level page shows it.
struct CampaignChapterStatus {
    /// From the saved progress. Chapters count from 1.
    static CampaignChapterStatus Of(int chapter);

    int number = 1;
    int levelCount = 0;
    int highestLevel = 1;
    int clearedLevels = 0;
    bool locked = false;

    /// The last level that can be selected.
    int Frontier() const { return locked ? 1 : std::min(levelCount, highestLevel); }
    bool IsPlayable(int level) const { return !locked && level >= 1 && level <= Frontier(); }
};

} // namespace Wexmoral::UI
