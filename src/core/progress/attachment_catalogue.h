#pragma once

#include <span>

#include "core/progress/campaign_attachment.h"

/// The attachments that exist and which of them go together. Nothing here depends on what is saved.
namespace Wexmoral::Core::CampaignLoadoutConfig {

std::span<const CampaignAttachmentInfo> GetAllAttachments();
/// The chapter rewards first, then the rest in catalogue order.
std::span<const CampaignAttachmentInfo> GetAttachmentsInUnlockOrder();
/// Null for None and for unknown values.
const CampaignAttachmentInfo* TryGetInfo(CampaignAttachmentType type);

/// The chapter whose completion unlocks the attachment; 0 when none does.
int UnlockChapterFor(CampaignAttachmentType type);
/// None for an unknown chapter.
CampaignAttachmentType RewardForChapter(int chapter);

std::string_view AttachmentLabel(CampaignAttachmentType type);
std::string_view SlotLabel(CampaignAttachmentSlot slot);

/// Whether the attachment belongs in that slot.
bool IsStoredAttachmentValid(CampaignAttachmentSlot slot, CampaignAttachmentType type);
/// The magazines that exclude the laser and the repulsor.
bool ConflictsWithReplacementFire(CampaignAttachmentType type);
/// The modules that exclude the repulsor.
bool IsShockHornModuleConflict(CampaignAttachmentType type);
bool IsPhysicalBulletMagazine(CampaignAttachmentType type);
/// Whether one gun cannot carry both, in either order.
bool Conflict(CampaignAttachmentType a, CampaignAttachmentType b);

} // namespace Wexmoral::Core::CampaignLoadoutConfig
