#pragma once

#include "core/progress/campaign_attachment.h"
#include "engine/render/sprite.h"

/// The loadout screen's icons: white on transparency, painted at first use and kept.
namespace Wexmoral::UI::LoadoutIcons {

SpritePtr AttachmentIconFor(Core::CampaignAttachmentType type);
SpritePtr SlotIconFor(Core::CampaignAttachmentSlot slot);
SpritePtr LockIcon();
SpritePtr PlusIcon();

} // namespace Wexmoral::UI::LoadoutIcons
