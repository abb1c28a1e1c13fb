/*
 * Gives each attachment its place and scale on the gun. Magazines share the grip's mount, and the
 * others have one each in a table.
 */
#include "core/progress/campaign_attachment_layout_config.h"

#include "core/progress/attachment_catalogue.h"

namespace Wexmoral::Core::CampaignAttachmentLayoutConfig {

bool IsMagazineAttachment(CampaignAttachmentType type) {
    return CampaignLoadoutConfig::IsStoredAttachmentValid(CampaignAttachmentSlot::Magazine, type);
}

std::optional<Mount> TryGetMount(CampaignAttachmentType type) {
    // Membership comes from the catalogue, so a new magazine row is mounted without a change here.
    if (IsMagazineAttachment(type)) return Mount{GripLocalPosition, GripScale};
    using enum CampaignAttachmentType;
    switch (type) {
        case TripleShot: return Mount{{0.34f, 0}, 0.58f};
        case Shotgun: return Mount{{0.33f, 0}, 0.58f};
        case Laser: return Mount{{0.10f, 0.20f}, 0.48f};
        case Bayonet: return Mount{{0.39f, 0}, 0.78f};
        case Repulsor: return Mount{{0.34f, -0.005f}, 0.58f};
        case Echo: return Mount{{0.08f, 0.18f}, 0.52f};
        case Traction: return Mount{{0.05f, 0.18f}, 0.52f};
        case AdvancedShield: return Mount{{0.04f, 0.22f}, 0.54f};
        // A new attachment for another slot also ends here until it gets a case, and ScaleFor then
        // gives it a scale of zero.
        default: return std::nullopt;
    }
}

Vec2 LocalPositionFor(CampaignAttachmentType type) {
    return TryGetMount(type).value_or(Mount{}).localPosition;
}
float ScaleFor(CampaignAttachmentType type) {
    return TryGetMount(type).value_or(Mount{}).scale;
}

} // namespace Wexmoral::Core::CampaignAttachmentLayoutConfig
