/*
 * Shows one slot's state on its button and callout. Refresh reads the equipped attachment from the
 * loadout itself, so it has to be called after each change there, while the selection is passed in
 * by the caller. Refresh also stops running pulses, so Pulse must come after it, as the workbench
 * does.
 */
#include "ui/screens/loadout/slot_button.h"

#include "core/progress/campaign_loadout_config.h"
#include "ui/screens/loadout/loadout_icons.h"

namespace Wexmoral::UI {
namespace {

constexpr Vec2 ButtonSize{92, 92};
constexpr float FontSize = 20;
constexpr Vec2 EmptyIconSize{58, 58}, MagazineIconSize{66, 66}, PartIconSize{74, 56};
constexpr Color EmptyTint{0.72f, 0.95f, 1, 0.88f};

/// In phone units on the screen, however small the gun is drawn.
constexpr float PhoneButtonSide = 48, PhoneIconSide = 32;

constexpr float IconPulseDuration = 0.24f, DotPulseDuration = 0.28f;

} // namespace

SlotButton::SlotButton(UiRect& parent, const Spot& spot)
    : slot(spot.slot),
      callout(parent, slot, spot.position, spot.mount),
      button(Widgets::CreateButton(parent, "Slot_" + std::string(NameOf(slot)), "",
                                   {.size = ButtonSize, .position = spot.position}, FontSize)),
      icon(Widgets::CreateIcon(*button, "Icon", {.size = EmptyIconSize}, LoadoutIcons::SlotIconFor(slot))) {}

void SlotButton::Refresh(bool selected, const GunSprites& sprites, const LoadoutLayout& layout) {
    ResetFeedback();
    UiMotion::SetButtonPalette(*button, selected ? Palette::SelectedControl : Palette::Control, Palette::Paper);
    UiMotion::EnhanceButton(*button).SetPersistentSelection(selected);
    callout.RefreshCalloutStyle(selected);

    const auto fitted = Core::CampaignLoadoutConfig::GetEquipped(slot);
    const bool empty = fitted == Core::CampaignAttachmentType::None;
    icon->sprite = empty ? LoadoutIcons::PlusIcon() : sprites.OptionAppearanceSpriteFor(fitted);
    icon->color = empty ? EmptyTint : Color::White;

    // The magazine icon gets a square box and other parts a wide one, while an empty slot shows a
    // plus.
    Vec2 iconSize = empty                                            ? EmptyIconSize
                    : slot == Core::CampaignAttachmentSlot::Magazine ? MagazineIconSize
                                                                     : PartIconSize;
    if (layout.IsPhone()) {
        // The button lies under the scaled gun, so dividing by the gun's scale cancels it. With a
        // unit of 1 and a gun scale of 0.5 this is 2: the side becomes 96 and is drawn as 48.
        const float unit = layout.Unit() / layout.WeaponScale();
        button->Layout().SetSizeDelta(Vec2::Splat(PhoneButtonSide * unit));
        // The longer side is brought to the phone size and the proportions stay: at a unit of 2,
        // 74 by 56 becomes 64 by about 48.
        iconSize *= PhoneIconSide * unit / std::max(iconSize.x, iconSize.y);
    }
    icon->Layout().SetSizeDelta(iconSize);
}

void SlotButton::Pulse(Cause cause) {
    // A changed part pulses more strongly than a mere selection.
    const bool changed = cause == Cause::Changed;
    UiMotion::Pulse(icon->Layout(), changed ? 0.18f : 0.1f, IconPulseDuration);
    UiMotion::Pulse(callout.MountDotLayout(), changed ? 0.7f : 0.45f, DotPulseDuration);
}

void SlotButton::ResetFeedback() {
    UiMotion::Kill(&icon->Layout());
    UiMotion::Kill(&callout.MountDotLayout());
}

} // namespace Wexmoral::UI
