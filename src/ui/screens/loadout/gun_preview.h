#pragma once

#include "core/progress/campaign_attachment_layout_config.h"
#include "ui/foundation/widgets.h"
#include "ui/screens/loadout/gun_sprites.h"

namespace Wexmoral::UI {

/// The campaign gun as it is stored: body, grip or magazine, mounted parts and face, in the arena's proportions.
class GunPreview {
public:
    /// How a slot's part looked. An empty slot has no sprite.
    struct Part {
        SpritePtr sprite;
        Placement placement;
    };

    /// The sprites must outlive it.
    GunPreview(UiRect& parent, const GunSprites& gunSprites);

    /// Also ends its feedback.
    void ApplyWeaponPreview();
    void RefreshFacePreview();

    Part CapturePart(Core::CampaignAttachmentSlot slot);
    /// The old part slides off, the slot's present one slides on, and the body gives a little.
    void PlaySwap(Core::CampaignAttachmentSlot slot, const Part& outgoing);
    void ResetFeedback();

private:
    Image& ImageFor(Core::CampaignAttachmentSlot slot) const;
    /// Reference pixels per world unit of the body as drawn: it fills its frame, keeping its proportions.
    float WeaponPreviewPixelsPerUnit() const;
    /// Zero for a missing sprite, and for one without a positive pixels-per-unit.
    static Vec2 SpriteWorldSize(const SpritePtr& sprite, float scale);
    void ShowOnBody(Image& image, SpritePtr sprite, Core::CampaignAttachmentLayoutConfig::Mount mount) const;

    const GunSprites& sprites;
    Ref<Image> body, grip, underbarrel, module, face;
    Ref<Image> detached; ///< the part that is sliding off
};

} // namespace Wexmoral::UI
