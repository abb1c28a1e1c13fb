/*
 * Stores each chapter's progress as two preference integers, the highest level and a completion
 * mark, and works out from them what may be played. Reading progress first runs the one-time
 * migration, then clamps the level to the chapter's length. Chapters open as a chain, which the
 * functions that mark progress check before they store anything.
 */
#include "core/progress/campaign_progress_service.h"

#include "core/progress/campaign_level_sequence.h"
#include "engine/math/scalar.h"
#include "engine/platform/preferences.h"

namespace Wexmoral::Core::CampaignProgressService {
namespace {

struct ChapterKeys {
    std::string_view highest;
    std::string_view completed;
};

// Rows follow chapter order because lookups use the chapter number minus one: chapter 3 reads row
// 2.
constexpr ChapterKeys Keys[ChapterCount] = {
    {ChapterOneHighestKey, ChapterOneCompletedKey},
    {ChapterTwoHighestKey, ChapterTwoCompletedKey},
    {ChapterThreeHighestKey, ChapterThreeCompletedKey},
    {ChapterFourHighestKey, ChapterFourCompletedKey},
};

/// The level of chapter one that opens local versus when it is reached.
constexpr int LocalMultiplayerLevel = 3;

int ClampLevel(int chapter, int level) {
    return Clamp(level, 1, MaxLevelForChapter(chapter));
}

int StoredHighest(int chapter) {
    return Preferences::GetInt(KeyForChapter(chapter), 1);
}
bool StoredCompleted(int chapter) {
    return Preferences::GetInt(CompletedKeyForChapter(chapter)) == 1;
}
// Only sets the value; the caller must save afterwards.
void StoreHighest(int chapter, int level) {
    Preferences::SetInt(KeyForChapter(chapter), ClampLevel(chapter, level));
}

} // namespace

std::string_view KeyForChapter(int chapter) {
    return IsKnownChapter(chapter) ? Keys[chapter - 1].highest : "";
}

std::string_view CompletedKeyForChapter(int chapter) {
    return IsKnownChapter(chapter) ? Keys[chapter - 1].completed : "";
}

int MaxLevelForChapter(int chapter) {
    // At least 1, so that the clamp range stays valid even for a chapter without levels.
    return std::max(1, CampaignLevelSequence::GetLevelCount(chapter));
}

int HighestLevel(int chapter) {
    if (!IsKnownChapter(chapter)) return 1;
    EnsureProgressMigrated();
    return ClampLevel(chapter, StoredHighest(chapter));
}

bool IsChapterCompleted(int chapter) {
    if (!IsKnownChapter(chapter)) return false;
    EnsureProgressMigrated();
    return StoredCompleted(chapter);
}

bool IsChapterUnlocked(int chapter) {
    return IsKnownChapter(chapter) && chapter <= UnlockedChapterCount();
}

// Stops at the first unfinished chapter: with 1 and 3 completed but not 2, the result is 2.
int UnlockedChapterCount() {
    int chapter = ChapterOne;
    while (chapter < ChapterCount && IsChapterCompleted(chapter)) ++chapter;
    return chapter;
}

bool IsLevelUnlocked(int chapter, int level) {
    return IsChapterUnlocked(chapter) && level >= 1 && level <= HighestLevel(chapter);
}

bool IsLocalMultiplayerUnlocked() {
    return IsChapterOneCompleted() || HighestLevel(ChapterOne) >= LocalMultiplayerLevel;
}

void MarkLevelReached(int chapter, int level) {
    if (!IsChapterUnlocked(chapter) || level <= HighestLevel(chapter)) return;
    StoreHighest(chapter, level);
    Preferences::Save();
}

void MarkChapterCompleted(int chapter, int maxLevel) {
    if (!IsChapterUnlocked(chapter)) return;
    StoreHighest(chapter, std::max(maxLevel, HighestLevel(chapter)));
    Preferences::SaveInt(CompletedKeyForChapter(chapter), 1);
}

void SetHighestLevelForDebug(int chapter, int level) {
    if (!IsKnownChapter(chapter)) return;
    // Must come before the write, or a later migration would take the new level for an old number
    // and convert it.
    EnsureProgressMigrated();
    StoreHighest(chapter, level);
    Preferences::Save();
}

void ResetChapterTwoForDebug() {
    EnsureProgressMigrated();
    for (int chapter = ChapterTwo; chapter <= ChapterCount; ++chapter) {
        StoreHighest(chapter, 1);
        Preferences::SetInt(CompletedKeyForChapter(chapter), 0);
    }
    Preferences::Save();
}

// Works on the raw stored values because HighestLevel and IsChapterCompleted call back here and
// would recurse without end while the version is still old. A completed chapter gets its full
// present length, and one with no saved level is left alone.
void EnsureProgressMigrated() {
    if (Preferences::GetInt(LevelSequenceVersionKey) >= CurrentLevelSequenceVersion) return;
    for (int chapter = ChapterOne; chapter <= ChapterCount; ++chapter) {
        if (StoredCompleted(chapter)) {
            StoreHighest(chapter, MaxLevelForChapter(chapter));
        } else if (Preferences::Has(KeyForChapter(chapter))) {
            StoreHighest(chapter,
                         CampaignLevelSequence::GetLevelNumberForLegacyProgress(chapter, StoredHighest(chapter)));
        }
    }
    Preferences::SaveInt(LevelSequenceVersionKey, CurrentLevelSequenceVersion);
}

} // namespace Wexmoral::Core::CampaignProgressService
