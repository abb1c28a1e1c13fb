#pragma once

#include <array>

#include "core/progress/campaign_attachment.h"
#include "ui/foundation/widgets.h"

namespace Wexmoral::UI {

/// The glowing line from a slot's button to its mount on the gun: level at first, then slanting.
class SlotCallout {
public:
    SlotCallout(UiRect& parent, Core::CampaignAttachmentSlot slot, Vec2 buttonCenter, Vec2 mount);

    void SetSelected(bool selected);
    UiRect& MountDot() const { return dots.back()->Layout(); }

private:
    std::array<Ref<Image>, 2> glows, cores, dots;
};

} // namespace Wexmoral::UI
