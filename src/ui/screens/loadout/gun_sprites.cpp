/*
 * Finds the host's sprites by attachment type and chooses a substitute where one is missing. The
 * grip lookup asks for the equipped magazine at each call, so its result follows the loadout
 * without being told of a change.
 */
#include "ui/screens/loadout/gun_sprites.h"

#include "core/progress/campaign_attachment_layout_config.h"
#include "core/progress/campaign_loadout_config.h"
#include "ui/screens/loadout/loadout_icons.h"

namespace Wexmoral::UI {

SpritePtr GunSprites::PreviewSpriteFor(Core::CampaignAttachmentType type) const {
    // A lookup with find adds no empty entry for an unknown type, and a const method couldn't use
    // operator[] here.
    const auto entry = attachments.find(type);
    return entry != attachments.end() ? entry->second : nullptr;
}

SpritePtr GunSprites::GripPreviewSpriteForLoadout() const {
    const SpritePtr magazine =
        PreviewSpriteFor(Core::CampaignLoadoutConfig::GetEquipped(Core::CampaignAttachmentSlot::Magazine));
    // Still null if the host gave no grip either, so callers must cope with that.
    return magazine ? magazine : baseGrip;
}

SpritePtr GunSprites::OptionAppearanceSpriteFor(Core::CampaignAttachmentType type) const {
    const SpritePtr part =
        Core::CampaignAttachmentLayoutConfig::IsMagazineAttachment(type) ? nullptr : PreviewSpriteFor(type);
    return part ? part : LoadoutIcons::AttachmentIconFor(type);
}

} // namespace Wexmoral::UI
