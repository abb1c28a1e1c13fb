/*
 * Works out where the gun and the side panel go. Desktop layouts use fixed placements, while a
 * phone's are measured in units that shrink until the buttons, the smallest panel and the gun fit
 * the safe height.
 */
#include "ui/screens/loadout/loadout_layout.h"

#include "ui/foundation/portrait_menu_layout.h"

namespace Wexmoral::UI {
namespace {

constexpr Vec2 PortraitWeaponPosition{0, 440};
constexpr Vec2 WeaponBesidePanel{-330, -6};
constexpr Placement LandscapePanel{Align::Right, {480, 560}, {-76, 0}};
constexpr Placement PortraitPanel{Align::Center, {600, 620}, {0, -390}};

// Phone units.
constexpr float SideMargin = 24;
constexpr float WeaponCenterBelowTop = 168;
constexpr float MaxWeaponHeight = 196;
// The gun's lower edge is at most 168 + 196 / 2 = 266 units below the top, so even the least room
// of 272 clears it.
constexpr float RoomAbovePanel = 288, LeastRoomAbovePanel = 272;
constexpr float MinPanelHeight = 264, MaxPanelHeight = 420;
constexpr float PanelAboveOneButton = 88, PanelAboveTwoButtons = 160;

} // namespace

Vec2 LoadoutLayout::WeaponPosition(bool slotSelected) const {
    if (IsPhone()) return {0, safeSize.y / 2 - WeaponCenterBelowTop * Unit()};
    if (IsPortrait()) return PortraitWeaponPosition;
    return slotSelected ? WeaponBesidePanel : Vec2{};
}

float LoadoutLayout::WeaponScale() const {
    // The smaller ratio keeps the gun within both the content width and the height limit.
    return IsPhone() ? Unit() * std::min(PhoneContentWidth() / WeaponSize.x, MaxWeaponHeight / WeaponSize.y) : 1;
}

Placement LoadoutLayout::DesktopPanel() const {
    return IsPortrait() ? PortraitPanel : LandscapePanel;
}

float LoadoutLayout::Unit() const {
    const float neededHeight = PhonePanelBottom() + MinPanelHeight + LeastRoomAbovePanel;
    // With a primary button the need is 160 + 264 + 272 = 696, so a height of 600 caps the unit at
    // about 0.86. The floor of 1 keeps the height term above zero, since other methods divide by
    // the unit.
    return std::min(PortraitMenuLayout::Unit(safeSize), std::max(safeSize.y, 1.0f) / neededHeight);
}

float LoadoutLayout::PhoneContentWidth() const {
    return std::max(safeSize.x, 1.0f) / Unit() - 2 * SideMargin;
}

float LoadoutLayout::PhonePanelBottom() const {
    return HasPrimaryButton() ? PanelAboveTwoButtons : PanelAboveOneButton;
}

float LoadoutLayout::PhonePanelHeight() const {
    // A height of 844 units with a primary button gives 844 - 160 - 288 = 396. At 696 the result
    // of 248 is raised to 264, which leaves just 272 above the panel.
    return Clamp(safeSize.y / Unit() - PhonePanelBottom() - RoomAbovePanel, MinPanelHeight, MaxPanelHeight);
}

} // namespace Wexmoral::UI
