#pragma once

#include "ui/screens/loadout/attachment_panel.h"
#include "ui/screens/loadout/gun_preview.h"
#include "ui/screens/loadout/slot_button.h"

namespace Wexmoral::UI {

class LoadoutButtons;

/// The gun, its slots and the side panel: selecting a slot, inspecting an attachment, installing and removing it.
class LoadoutWorkbench final : public Referable {
public:
    /// Builds under the object of `overlayGroup`. The sprites and the layout must outlive it.
    LoadoutWorkbench(CanvasGroup& overlayGroup, const LoadoutButtons& buttons, const GunSprites& gunSprites,
                     const LoadoutLayout& sharedLayout);

    GunPreview& Preview() { return preview; }

    void Open(std::optional<Core::CampaignAttachmentSlot> initialSlot);
    void FocusFirstSlot() const { slots.front().Focus(); }
    void CloseSelection();
    /// No selection, with everything at rest at once.
    void ResetClosedState();
    void ResetFeedback();

    void RefreshSlots();
    /// Builds the selected slot's tiles anew.
    void RefreshOptions();
    void ClearSlotListeners();

    void MoveInto(SceneObject& parent);
    /// Follows the layout, and ends any slide.
    void Arrange();

private:
    void SelectSlot(Core::CampaignAttachmentSlot slot);
    bool CanInteractWith(Core::CampaignAttachmentType type) const;
    void InspectAttachment(Core::CampaignAttachmentType type);
    void ApplyInspectedAttachment();
    void RefreshDescription(bool animated);
    void RefreshAction();
    void SnapWeapon();
    void PulseSelectedSlot(SlotButton::Cause cause);

    const GunSprites& sprites;
    const LoadoutLayout& layout;
    Ref<CanvasGroup> overlay;
    Ref<Button> actionButton;
    Ref<UiRect> weaponRoot;
    GunPreview preview;
    std::vector<SlotButton> slots;
    AttachmentPanel panel;

    std::optional<Core::CampaignAttachmentSlot> selectedSlot;
    /// Of the selected slot, or None.
    Core::CampaignAttachmentType inspected = Core::CampaignAttachmentType::None;
};

} // namespace Wexmoral::UI
