#pragma once

#include <map>

#include "core/progress/campaign_attachment.h"
#include "engine/render/sprite.h"

namespace Wexmoral::UI {

/// The pictures of the gun that the loadout screen's host hands over. Any of them may be missing.
struct GunSprites {
    SpritePtr body;
    SpritePtr baseGrip;
    /// A magazine's takes the place of the grip.
    std::map<Core::CampaignAttachmentType, SpritePtr> attachments;

    SpritePtr PreviewSpriteFor(Core::CampaignAttachmentType type) const;
    /// The fitted magazine, or else the bare grip.
    SpritePtr GripPreviewSpriteForLoadout() const;
    /// For slots and tiles: the part itself, but an icon for a magazine and for a part that has no sprite.
    SpritePtr OptionAppearanceSpriteFor(Core::CampaignAttachmentType type) const;
};

} // namespace Wexmoral::UI
