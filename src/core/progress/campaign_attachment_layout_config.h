#pragma once

#include <optional>

#include "core/progress/campaign_attachment.h"
#include "engine/math/vec2.h"

/// Where and how large each attachment is drawn on the gun, in combat and in every preview.
namespace Wexmoral::Core::CampaignAttachmentLayoutConfig {

struct Mount {
    Vec2 localPosition; ///< in the gun body's units
    float scale = 0;
};

/// A magazine sits where the grip does.
constexpr Vec2 GripLocalPosition{-0.17f, -0.08f};
constexpr float GripScale = 1;

bool IsMagazineAttachment(CampaignAttachmentType type);
/// Nothing for None and for unknown values.
std::optional<Mount> TryGetMount(CampaignAttachmentType type);
/// These two are zero for what cannot be mounted.
Vec2 LocalPositionFor(CampaignAttachmentType type);
float ScaleFor(CampaignAttachmentType type);

} // namespace Wexmoral::Core::CampaignAttachmentLayoutConfig
