#pragma once

#include <string_view>

/// The saved campaign progress, and what it unlocks. An unknown chapter reads as locked and is never written.
namespace Wexmoral::Core::CampaignProgressService {

constexpr int ChapterOne = 1, ChapterTwo = 2, ChapterThree = 3, ChapterFour = 4;
constexpr int ChapterCount = 4;
constexpr int ChapterOneMaxLevel = 9, ChapterTwoMaxLevel = 10, ChapterThreeMaxLevel = 11, ChapterFourMaxLevel = 13;

constexpr std::string_view ChapterOneHighestKey = "Wexmoral.ChapterCampaign.HighestLevel";
constexpr std::string_view ChapterTwoHighestKey = "Wexmoral.ChapterCampaign.ChapterTwoHighestLevel";
constexpr std::string_view ChapterThreeHighestKey = "Wexmoral.ChapterCampaign.ChapterThreeHighestLevel";
constexpr std::string_view ChapterFourHighestKey = "Wexmoral.ChapterCampaign.ChapterFourHighestLevel";
/// A chapter is completed when its key holds exactly 1.
constexpr std::string_view ChapterOneCompletedKey = "Wexmoral.ChapterCampaign.FirstChapterCompleted";
constexpr std::string_view ChapterTwoCompletedKey = "Wexmoral.ChapterCampaign.SecondChapterCompleted";
constexpr std::string_view ChapterThreeCompletedKey = "Wexmoral.ChapterCampaign.ThirdChapterCompleted";
constexpr std::string_view ChapterFourCompletedKey = "Wexmoral.ChapterCampaign.FourthChapterCompleted";
constexpr std::string_view LevelSequenceVersionKey = "Wexmoral.ChapterCampaign.LevelSequenceVersion";
constexpr int CurrentLevelSequenceVersion = 1;

/// The keys of a chapter's highest level and of its completion; empty for an unknown chapter.
std::string_view KeyForChapter(int chapter);
std::string_view CompletedKeyForChapter(int chapter);

constexpr bool IsKnownChapter(int chapter) {
    return chapter >= ChapterOne && chapter <= ChapterCount;
}
/// 1 for an unknown chapter.
int MaxLevelForChapter(int chapter);
/// The last level that may be played, 1..the chapter's length.
int HighestLevel(int chapter);

bool IsChapterCompleted(int chapter);
inline bool IsChapterOneCompleted() {
    return IsChapterCompleted(ChapterOne);
}
inline bool IsChapterTwoCompleted() {
    return IsChapterCompleted(ChapterTwo);
}
inline bool IsChapterThreeCompleted() {
    return IsChapterCompleted(ChapterThree);
}
inline bool IsChapterFourCompleted() {
    return IsChapterCompleted(ChapterFour);
}

/// A chapter opens when all before it are completed.
bool IsChapterUnlocked(int chapter);
inline bool IsChapterPlayable(int chapter) {
    return IsChapterUnlocked(chapter);
}
int UnlockedChapterCount();
bool IsLevelUnlocked(int chapter, int level);
bool IsLocalMultiplayerUnlocked();

/// These save at once, ignore a locked chapter and never lower the progress.
void MarkLevelReached(int chapter, int level);
void MarkChapterCompleted(int chapter, int maxLevel);
inline void MarkChapterOneLevelReached(int level) {
    MarkLevelReached(ChapterOne, level);
}
inline void MarkChapterOneCompleted(int maxLevel) {
    MarkChapterCompleted(ChapterOne, maxLevel);
}

void SetHighestLevelForDebug(int chapter, int level);
/// Resets chapter two and all after it.
void ResetChapterTwoForDebug();

/// Converts the source-level numbers that older builds saved, once. Everything here calls it first.
void EnsureProgressMigrated();

} // namespace Wexmoral::Core::CampaignProgressService
