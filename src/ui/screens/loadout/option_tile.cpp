/*
 * Builds one attachment tile with its icon, label, check mark and, where needed, a lock, then
 * places it in a grid of three columns. Whether it is unlocked is read once, in the constructor,
 * so a later unlock needs a new tile. Desktop placement counts from the top middle of the grid in
 * canvas units, while phone placement counts from the top left and scales by the given unit. Mark
 * can be called again at any time to restyle the tile without rebuilding it.
 */
#include "ui/screens/loadout/option_tile.h"

#include "core/progress/campaign_attachment_layout_config.h"
#include "core/progress/campaign_loadout_config.h"
#include "ui/foundation/pointer_click_listener.h"
#include "ui/foundation/portrait_menu_layout.h"
#include "ui/screens/loadout/attachment_texts.h"
#include "ui/screens/loadout/loadout_icons.h"

namespace Wexmoral::UI {
namespace {

using Core::CampaignAttachmentLayoutConfig::IsMagazineAttachment;

constexpr int Columns = 3;
constexpr Color LockedTint{0.68f, 0.76f, 0.8f, 1};

struct DesktopGrid {
    float side, pitch;
};
// The pitch runs from one tile to the next, leaving gaps of 18 units in landscape and 22 in
// portrait.
constexpr DesktopGrid LandscapeGrid{104, 122}, PortraitGrid{118, 140};
constexpr float GridTopMargin = 4;

struct LabelShape {
    float fontSize, height, y;
};
constexpr LabelShape OneLine{14, 22, -38}, TwoLines{10.5f, 34, -34};
constexpr float LabelPadding = 8;
constexpr float SmallestFontSize = 8;

constexpr float PhoneTileHeight = 100, PhoneGap = 8;
constexpr Vec2 PhoneBadgePosition{-4, -4};

constexpr float IntroStagger = 0.035f, IntroDuration = 0.22f;
constexpr Vec2 IntroOffset{0, -18};
constexpr float MarkerPulse = 0.14f, MarkerPulseDuration = 0.22f;

// Rows count downwards, so y is negative: index 4 gives row 1 and column 1, that is {1, -1}.
Vec2 CellOf(int index) {
    const int row = index / Columns;
    return {static_cast<float>(index % Columns), static_cast<float>(-row)};
}

UiRect& CreateCheckMark(Button& tile) {
    constexpr Vec2 Corner{-2, -5};
    constexpr float Thickness = 2;
    UiRect& mark = Widgets::CreateRect(tile, "EquippedMarker", {.size{18, 18}, .position{32, 35}});
    Widgets::CreateLine(mark, "CheckShort", {-6, -1}, Corner, Thickness, Palette::Accent);
    Widgets::CreateLine(mark, "CheckLong", Corner, {6, 6}, Thickness, Palette::Accent);
    return mark;
}

} // namespace

OptionTile::OptionTile(UiRect& grid, Core::CampaignAttachmentType attachment, const GunSprites& sprites)
    : type(attachment) {
    const bool unlocked = Core::CampaignLoadoutConfig::IsUnlocked(type);
    button = Widgets::CreateButton(grid, "OptionIcon_" + std::string(NameOf(type)),
                                   AttachmentTexts::OptionLabel(type, unlocked), {}, OneLine.fontSize);
    button->interactable = unlocked;
    marker = CreateCheckMark(*button);

    const Vec2 iconSize = IsMagazineAttachment(type) ? Vec2{58, 58} : Vec2{72, 56};
    icon = Widgets::CreateIcon(*button, "Icon", {.size = iconSize, .position{0, 10}},
                               sprites.OptionAppearanceSpriteFor(type), unlocked ? Color::White : LockedTint);
    if (unlocked) return;
    lock =
        Widgets::CreateIcon(*button, "Lock", {.size{22, 22}, .position{34, 34}}, LoadoutIcons::LockIcon(), LockedTint);
}

// A locked tile's button is not interactable, so the separate pointer listener is what carries its
// choice. The handler hangs on both signals and must bear being called twice for one click;
// InspectAttachment does, as it ignores the type already inspected.
void OptionTile::OnChosen(const Referable& owner, const std::function<void()>& handler) const {
    button->clicked.Connect(owner, handler);
    button->Object().Add<PointerClickListener>().clicked.Connect(owner, [handler](Vec2) { handler(); });
}

void OptionTile::PlaceOnDesktop(int index, bool portrait) const {
    const auto [side, pitch] = portrait ? PortraitGrid : LandscapeGrid;
    // Taking one pitch off x centres the three columns. In landscape, indices 0, 1 and 2 land at x
    // -122, 0 and 122 with y -4, and index 3 starts the next row at {-122, -126}.
    const Vec2 position = CellOf(index) * pitch - Vec2{pitch, GridTopMargin};
    button->Layout().Place(Align::Top, position, Vec2::Splat(side));
    // The button's motion is told the new position, so that it comes to rest there and not at an
    // earlier one.
    UiMotion::EnhanceButton(*button).SetRestingPosition(position);

    Label& label = Widgets::LabelOf(*button);
    // A line break in the text selects the taller, smaller label shape.
    const LabelShape shape = label.text.find('\n') == std::string::npos ? OneLine : TwoLines;
    label.Layout().Place({0, shape.y}, {side - LabelPadding, shape.height});
    label.style.FitBetween(SmallestFontSize, shape.fontSize);
}

void OptionTile::PlaceOnPhone(int index, float gridWidth, float unit) const {
    using PortraitMenuLayout::Place;
    // Two gaps are taken off before the width is shared: a grid of 340 gives tiles of (340 - 16) /
    // 3 = 108. Index 4 then lies at {116, -115}, which includes the 7 units kept free above the
    // first row.
    const Vec2 size{(gridWidth - (Columns - 1) * PhoneGap) / Columns, PhoneTileHeight};
    const Vec2 position = CellOf(index) * (size + Vec2::Splat(PhoneGap)) - Vec2{0, PhoneFrameRoom};
    PortraitMenuLayout::Button(*button, Align::TopLeft, position, size, unit);

    Label& label = Widgets::LabelOf(*button);
    Place(label.Layout(), Align::Bottom, {0, 6}, {size.x - LabelPadding, 38}, unit);
    PortraitMenuLayout::Font(label, 13, unit);
    label.style.wrap = true;

    Place(icon->Layout(), Align::Top, {0, -12}, IsMagazineAttachment(type) ? Vec2{40, 40} : Vec2{48, 40}, unit);
    marker->Place(Align::TopRight, PhoneBadgePosition * unit, marker->Size());
    // The check mark's lines were built at fixed sizes, so the whole mark is scaled and its own
    // size is left unscaled above.
    marker->Object().SetLocalScale(unit);
    if (lock) Place(lock->Layout(), Align::TopRight, PhoneBadgePosition, {16, 16}, unit);
}

float OptionTile::PhoneGridHeight(int count) {
    // Rounds up to whole rows. Seven tiles need 3 rows, so the height is 3 * 108 - 8 + 14 = 330;
    // the last row has no gap below it.
    const int rows = (count + Columns - 1) / Columns;
    return rows * (PhoneTileHeight + PhoneGap) - PhoneGap + 2 * PhoneFrameRoom;
}

void OptionTile::PlayIntro(int index) const {
    // Tiles start one after another: index 4 waits 4 * 0.035 = 0.14 s.
    UiMotion::PlayButtonIntro(*button, index * IntroStagger, IntroOffset, IntroDuration);
}

void OptionTile::Mark(bool inspected, bool fitted, bool pulse) const {
    const Color resting = button->interactable ? Palette::Control : Palette::DisabledBackground;
    UiMotion::SetButtonPalette(*button, inspected ? Palette::SelectedControl : resting, Palette::Paper);
    UiMotion::EnhanceButton(*button).SetPersistentSelection(inspected);

    // An earlier pulse is ended before the marker is shown or hidden, so a new one does not
    // overlap it.
    ResetFeedback();
    marker->Object().SetActive(fitted);
    if (fitted && pulse) UiMotion::Pulse(*marker, MarkerPulse, MarkerPulseDuration);
}

} // namespace Wexmoral::UI
