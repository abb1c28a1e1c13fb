#pragma once

#include "ui/screens/loadout/gun_sprites.h"
#include "ui/screens/loadout/loadout_layout.h"
#include "ui/screens/loadout/slot_callout.h"

namespace Wexmoral::UI {

/// One of the gun's slots: a button that shows what is fitted there, and its callout.
class SlotButton {
public:
    /// In the units of the gun preview.
    struct Spot {
        Core::CampaignAttachmentSlot slot;
        Vec2 position;
        Vec2 mount;
    };

    enum class Cause { Selected, Changed };

    SlotButton(UiRect& parent, const Spot& spot);

    Core::CampaignAttachmentSlot Slot() const { return slot; }
    Signal<>& Clicked() const { return button->clicked; }
    void Focus() const { button->Select(); }

    /// Also ends its feedback.
    void Refresh(bool selected, const GunSprites& sprites, const LoadoutLayout& layout);
    void Pulse(Cause cause);
    void ResetFeedback();

private:
    Core::CampaignAttachmentSlot slot;
    SlotCallout callout;
    Ref<Button> button;
    Ref<Image> icon;
};

} // namespace Wexmoral::UI
