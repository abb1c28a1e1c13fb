#pragma once

#include "core/progress/campaign_attachment.h"
#include "ui/foundation/widgets.h"

namespace Wexmoral::UI {

/// The glowing line from a slot's button to its mount on the gun: level at first, then slanting. Drawn as a soft
/// glow under a thin bright core, with a small dot at the bend and a larger one at the mount.
class SlotCallout {
public:
    SlotCallout(UiRect& parent, Core::CampaignAttachmentSlot slot, Vec2 buttonCenter, Vec2 mount);

    /// At once, on both lines and both dots.
    void SetColors(Color glow, Color core, Color dot);
    /// Lit while its slot is the selected one.
    void RefreshCalloutStyle(bool selected);
    UiRect& MountDotLayout() const { return MountDot->Layout(); }

private:
    Ref<Image> HorizontalGlow, HorizontalCore, DiagonalGlow, DiagonalCore, BendDot, MountDot;
};

} // namespace Wexmoral::UI
