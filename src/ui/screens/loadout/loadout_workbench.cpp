/*
 * Turns slot and tile clicks into changes of the campaign loadout, and shows the result on the
 * gun, the slot buttons, the side panel and the action button. Two fields carry the state: the
 * selected slot and the inspected attachment. The second may differ from None only while a slot is
 * selected, because RefreshAction then dereferences the slot. Inspecting changes nothing in the
 * loadout; only ApplyInspectedAttachment writes to it, and it reads the outcome back before
 * refreshing the views.
 */
#include "ui/screens/loadout/loadout_workbench.h"

#include "core/progress/campaign_loadout_config.h"
#include "core/session/gameplay_audio_requests.h"
#include "ui/foundation/game_localization.h"
#include "ui/screens/loadout/loadout_buttons.h"

namespace Wexmoral::UI {
namespace {

namespace Loadout = Core::CampaignLoadoutConfig;
using Slot = Core::CampaignAttachmentSlot;
using Type = Core::CampaignAttachmentType;

// Each entry holds the slot, the centre of its button and its mount on the gun. The first entry is
// also the one that FocusFirstSlot gives the focus to.
constexpr SlotButton::Spot SlotSpots[] = {
    {Slot::Module, {-315, 128}, {-88, 40}},
    {Slot::Magazine, {-312, -146}, {-124, -72}},
    {Slot::Underbarrel, {264, -90}, {108, 24}},
};

constexpr float SlideAsideDuration = 0.24f, SlideBackDuration = 0.22f;

} // namespace

LoadoutWorkbench::LoadoutWorkbench(CanvasGroup& overlayGroup, const LoadoutButtons& buttons,
                                   const GunSprites& gunSprites, const LoadoutLayout& sharedLayout)
    : sprites(gunSprites),
      layout(sharedLayout),
      overlay(overlayGroup),
      actionButton(buttons.Action()),
      weaponRoot(Widgets::CreateRect(overlayGroup, "WeaponPreview", {.size = LoadoutLayout::WeaponSize})),
      preview(*weaponRoot, sprites),
      panel(overlayGroup.Object(), sprites, layout) {
    for (const SlotButton::Spot& spot : SlotSpots) {
        // The slot is captured by value, since the loop variable is gone when a click comes.
        // Clicking the selected slot again closes it.
        slots.emplace_back(*weaponRoot, spot).Clicked().Connect(*this, [this, slot = spot.slot] {
            selectedSlot == slot ? CloseSelection() : SelectSlot(slot);
        });
    }
    panel.optionChosen.Connect(*this, [this](Type type) { InspectAttachment(type); });
    actionButton->clicked.Connect(*this, [this] { ApplyInspectedAttachment(); });
}

void LoadoutWorkbench::Open(std::optional<Slot> initialSlot) {
    ResetClosedState();
    // Without an initial slot the buttons still need a refresh, because the reset above changes
    // the selection but does not restyle them.
    initialSlot ? SelectSlot(*initialSlot) : RefreshSlots();
}

void LoadoutWorkbench::SelectSlot(Slot slot) {
    ResetFeedback();
    selectedSlot = slot;
    // Inspection starts at what is fitted, so the action button first offers to remove it. For an
    // empty slot this is None, and RefreshAction hides the button.
    inspected = Loadout::GetEquipped(slot);

    UiMotion::MoveAnchored(*weaponRoot, layout.WeaponPosition(true), SlideAsideDuration);
    panel.SlideIn();
    RefreshSlots();
    RefreshOptions();
    RefreshDescription(true);
    PulseSelectedSlot(SlotButton::Cause::Selected);
}

void LoadoutWorkbench::CloseSelection() {
    ResetFeedback();
    selectedSlot.reset();
    inspected = Type::None;

    RefreshSlots();
    // Inspected is None by now, so RefreshAction hides the button and returns before it would read
    // the cleared slot.
    RefreshDescription(false);
    UiMotion::MoveAnchored(*weaponRoot, layout.WeaponPosition(false), SlideBackDuration);
    panel.SlideOut();
}

void LoadoutWorkbench::ResetClosedState() {
    ResetFeedback();
    selectedSlot.reset();
    inspected = Type::None;

    RefreshAction();
    SnapWeapon();
    panel.Snap(false);
}

void LoadoutWorkbench::ResetFeedback() {
    preview.ResetFeedback();
    for (SlotButton& slot : slots) slot.ResetFeedback();
    panel.ResetFeedback();
}

bool LoadoutWorkbench::CanInteractWith(Type type) const {
    // The slot is tested first because the last condition dereferences it.
    return selectedSlot && overlay->interactable && panel.AcceptsInput() &&
           Loadout::IsStoredAttachmentValid(*selectedSlot, type);
}

void LoadoutWorkbench::InspectAttachment(Type type) {
    if (!CanInteractWith(type) || type == inspected) return;
    inspected = type;
    // The chosen tile is marked as inspected, while the check mark stays with the attachment that
    // is still equipped.
    panel.MarkOptions(inspected, Loadout::GetEquipped(*selectedSlot));
    RefreshDescription(true);
}

void LoadoutWorkbench::ApplyInspectedAttachment() {
    if (!CanInteractWith(inspected) || !Loadout::CanEquip(*selectedSlot, inspected)) return;
    const Slot slot = *selectedSlot;
    const Type previous = Loadout::GetEquipped(slot);
    // The old part must be captured before the loadout changes, as PlaySwap needs it once the
    // preview shows the new state.
    const GunPreview::Part outgoing = preview.CapturePart(slot);

    // Applying the fitted attachment removes it; applying another replaces it. With A fitted,
    // inspecting B equips B, and a second press clears the slot. Inspected remains B, so its label
    // turns back to install.
    if (previous == inspected) {
        Loadout::Clear(slot);
    } else {
        Loadout::Equip(slot, inspected);
        Core::GameplayAudioRequests::RequestLoadoutAttach();
    }

    const Type fitted = Loadout::GetEquipped(slot);
    RefreshSlots();
    panel.MarkOptions(inspected, fitted, true);
    RefreshAction();
    // If the loadout ended up as it was, there is no swap to play. The views above are refreshed
    // in either case.
    if (fitted == previous) return;
    preview.PlaySwap(slot, outgoing);
    PulseSelectedSlot(SlotButton::Cause::Changed);
}

void LoadoutWorkbench::PulseSelectedSlot(SlotButton::Cause cause) {
    for (SlotButton& slot : slots) {
        if (slot.Slot() == selectedSlot) slot.Pulse(cause);
    }
}

void LoadoutWorkbench::RefreshSlots() {
    for (SlotButton& slot : slots) slot.Refresh(slot.Slot() == selectedSlot, sprites, layout);
    preview.ApplyWeaponPreview();
}

void LoadoutWorkbench::RefreshOptions() {
    if (!selectedSlot) return;
    panel.RebuildOptions(*selectedSlot, inspected);
    RefreshDescription(false);
}

void LoadoutWorkbench::RefreshDescription(bool animated) {
    RefreshAction();
    panel.Describe(inspected, animated);
}

void LoadoutWorkbench::RefreshAction() {
    actionButton->Object().SetActive(inspected != Type::None);
    if (inspected == Type::None) return;
    const bool fitted = inspected == Loadout::GetEquipped(*selectedSlot);
    Widgets::LabelOf(*actionButton).text = GameLocalization::Get(fitted ? "loadout.uninstall" : "loadout.install");
    actionButton->interactable = Loadout::CanEquip(*selectedSlot, inspected);
}

void LoadoutWorkbench::ClearSlotListeners() {
    for (SlotButton& slot : slots) slot.Clicked().Clear();
}

void LoadoutWorkbench::MoveInto(SceneObject& parent) {
    for (SceneObject* object : {&weaponRoot->Object(), &panel.Object()}) {
        if (object->Parent() != &parent) object->SetParent(&parent);
    }
}

void LoadoutWorkbench::Arrange() {
    // The slide is ended first, so that the gun rests at the position and scale of the new layout.
    // The tiles come last and are rebuilt only if a slot is selected.
    SnapWeapon();
    RefreshSlots();
    panel.Arrange();
    panel.Snap(selectedSlot.has_value());
    RefreshOptions();
}

void LoadoutWorkbench::SnapWeapon() {
    // A move still running would go on changing the position set below.
    UiMotion::Kill(weaponRoot);
    weaponRoot->SetAnchoredPosition(layout.WeaponPosition(selectedSlot.has_value()));
    weaponRoot->Object().SetLocalScale(layout.WeaponScale());
}

} // namespace Wexmoral::UI
