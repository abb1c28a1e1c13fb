#pragma once

#include <string>

#include "core/progress/attachment_catalogue.h"
#include "core/progress/campaign_progress_service.h"

/// The saved attachments of the campaign gun, and the chapter rewards that unlock them.
namespace Wexmoral::Core::CampaignLoadoutConfig {

constexpr std::string_view SlotKeyPrefix = "Wexmoral.CampaignLoadout.";
constexpr std::string_view SchemaVersionKey = "Wexmoral.CampaignLoadout.SchemaVersion";
constexpr std::string_view DebugUnlockAllOverrideKey = "Wexmoral.CampaignDebugUnlockAll";
constexpr int CurrentSchemaVersion = 2;

std::string SlotKey(CampaignAttachmentSlot slot);

bool DebugUnlockAllAttachments();
/// There is no loadout until chapter one is completed.
bool IsFreeAssemblyUnlocked();
bool IsUnlocked(CampaignAttachmentType type);
bool CanUseLoadoutInChapter(int chapter, int level);
inline bool CanUseLoadoutInLevel(int level) {
    return CanUseLoadoutInChapter(1, level);
}

/// Empties a slot that holds a retired, misplaced or conflicting attachment. The result may still be locked.
CampaignAttachmentType GetEquipped(CampaignAttachmentSlot slot);
/// The saved value with neither migration nor repair; None when it names no attachment.
CampaignAttachmentType StoredAttachment(CampaignAttachmentSlot slot);
bool CanEquip(CampaignAttachmentSlot slot, CampaignAttachmentType type);
/// Takes off whatever conflicts with the attachment. None empties the slot; what cannot be equipped is ignored.
void Equip(CampaignAttachmentSlot slot, CampaignAttachmentType type);
void Clear(CampaignAttachmentSlot slot);
/// One line for the debug panel.
std::string EquippedSummary();
void MigrateSavedLoadoutIfNeeded();

inline int HighestLevelReached() {
    return CampaignProgressService::HighestLevel(1);
}
inline int ChapterTwoHighestLevelReached() {
    return CampaignProgressService::HighestLevel(2);
}
inline bool HasCompletedCampaign() {
    return CampaignProgressService::IsChapterOneCompleted();
}
inline bool CampaignCompleted() {
    return HasCompletedCampaign();
}
inline bool IsChapterTwoUnlocked() {
    return HasCompletedCampaign();
}
using CampaignProgressService::MarkChapterOneLevelReached;
using CampaignProgressService::MarkLevelReached;

/// Completes an unlocked chapter and, the first time, fits its reward.
void CompleteChapter(int chapter);
inline void MarkCampaignCompleted() {
    CompleteChapter(1);
}
inline void MarkChapterTwoCompleted() {
    CompleteChapter(2);
}
inline void MarkChapterThreeCompleted() {
    CompleteChapter(3);
}
inline void MarkChapterFourCompleted() {
    CompleteChapter(4);
}

/// These two act on chapter one.
void SetHighestLevelForDebug(int level);
void UnlockAllLevelsForDebug();
void UnlockAllForDebug();
void ResetCompletionForDebug();
void ResetForDebug();
void SimulateChapterOneRewardForDebug();
/// As if the player had just reached that level, which is also selected. False when there is no such level.
bool SetProgressForDebug(int chapter, int level);

} // namespace Wexmoral::Core::CampaignLoadoutConfig
