#include "ui/screens/loadout/gun_sprites.h"

#include "core/progress/campaign_attachment_layout_config.h"
#include "core/progress/campaign_loadout_config.h"
#include "ui/screens/loadout/loadout_icons.h"

namespace Wexmoral::UI {

SpritePtr GunSprites::Mounted(Core::CampaignAttachmentType type) const {
    const auto entry = attachments.find(type);
    return entry != attachments.end() ? entry->second : nullptr;
}

SpritePtr GunSprites::GripForLoadout() const {
    const SpritePtr magazine =
        Mounted(Core::CampaignLoadoutConfig::GetEquipped(Core::CampaignAttachmentSlot::Magazine));
    return magazine ? magazine : baseGrip;
}

SpritePtr GunSprites::OptionAppearance(Core::CampaignAttachmentType type) const {
    const SpritePtr part = Core::CampaignAttachmentLayoutConfig::IsMagazineAttachment(type) ? nullptr : Mounted(type);
    return part ? part : LoadoutIcons::AttachmentIconFor(type);
}

} // namespace Wexmoral::UI
