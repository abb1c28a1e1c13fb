#pragma once

#include <string>

#include "core/progress/campaign_attachment.h"

/// What the player reads about an attachment, in the current language. Names and descriptions are empty for None.
namespace Wexmoral::UI::AttachmentTexts {

std::string ShortName(Core::CampaignAttachmentType type);
std::string Description(Core::CampaignAttachmentType type);
/// The name, above the way to unlock it or, once it is unlocked, above its effect if it has one.
std::string OptionLabel(Core::CampaignAttachmentType type, bool unlocked);

} // namespace Wexmoral::UI::AttachmentTexts
