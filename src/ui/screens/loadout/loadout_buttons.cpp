/*
 * Creates the four edge buttons once and then rearranges them for each layout and mode, from fixed
 * tables on a desktop and in phone units on a phone. Arrange first settles the visibility and text
 * of the back, primary and face buttons, then places all four. It neither shows nor labels the
 * action button, so its user has to do both. Listeners are connected elsewhere, but ClearListeners
 * removes them from all four.
 */
#include "ui/screens/loadout/loadout_buttons.h"

#include "core/appearance/player_cosmetic_config.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/portrait_menu_layout.h"

namespace Wexmoral::UI {
namespace {

using Widgets::LabelOf;

struct DesktopPlacements {
    Placement back, face, start;
    /// For Continue, and for the action button when it is alone.
    Placement corner;
    // The action button's height above the bottom edge when it sits over the primary button.
    float aboveCorner;
    float actionFontSize;
};

constexpr DesktopPlacements Landscape{.back{Align::TopLeft, {64, 64}, {64, -64}},
                                      .face{Align::TopRight, {192, 56}, {-64, -64}},
                                      .start{Align::BottomRight, {64, 64}, {-72, 72}},
                                      .corner{Align::BottomRight, {220, 64}, {-150, 72}},
                                      .aboveCorner = 152,
                                      .actionFontSize = 27};
constexpr DesktopPlacements Portrait{.back{Align::TopLeft, {112, 112}, {48, -48}},
                                     .face{Align::TopRight, {270, 112}, {-48, -48}},
                                     .start{Align::BottomRight, {112, 112}, {-48, 48}},
                                     .corner{Align::BottomRight, {310, 112}, {-58, 58}},
                                     .aboveCorner = 190,
                                     .actionFontSize = 32};

constexpr float BackFontSize = 38, FaceFontSize = 24, StartFontSize = 34, ContinueFontSize = 27;
constexpr float SmallestFontSize = 18;
constexpr float SmallestPhoneFaceFontSize = 10; ///< Portuguese needs it
constexpr Vec2 ActionLabelPadding{24, 12};
constexpr float ButtonGap = 16;

constexpr float IntroDuration = 0.22f;
constexpr Vec2 IntroOffset{18, 0};
constexpr float BackDelay = 0.04f, FaceDelay = 0.08f, PrimaryDelay = 0.1f;

void PlaceOnDesktop(Button& button, Placement placement, Vec2 labelPadding = {}) {
    button.Layout().Place(placement.anchor, placement.position, placement.size);
    // The resting position has to change along with the placement, or the button's motion would
    // still refer to the former spot.
    UiMotion::EnhanceButton(button).SetRestingPosition(placement.position);
    // The padding narrows the label and not the button: the landscape action button of 220 by 64
    // leaves 196 by 52 for its text.
    LabelOf(button).Layout().SetSizeDelta(placement.size - labelPadding);
    LabelOf(button).style.wrap = false;
}

void PlaceOnPhone(Button& button, Placement placement, float fontSize, float unit) {
    PortraitMenuLayout::Button(button, placement.anchor, placement.position, placement.size, unit);
    PortraitMenuLayout::Font(LabelOf(button), fontSize, unit);
}

/// Above the primary button, or beside it where the side panel is in the way.
Placement ActionPlacement(const DesktopPlacements& placements, const LoadoutLayout& layout) {
    Placement placement = placements.corner;
    if (!layout.HasPrimaryButton()) return placement;

    const Placement panel = layout.DesktopPanel();
    const float panelBottom = (layout.safeSize.y - panel.size.y) / 2 + panel.position.y;
    // In landscape with a safe height of 1080 the panel's bottom is at (1080 - 560) / 2 = 260, and
    // the button's top at 152 + 64 = 216 fits below it. At 900 the bottom drops to 170, so the
    // button goes beside the primary one, from x -150 to -150 - 236 = -386.
    if (placements.aboveCorner + placement.size.y < panelBottom) {
        placement.position.y = placements.aboveCorner;
    } else {
        placement.position.x -= placement.size.x + ButtonGap;
    }
    return placement;
}

} // namespace

LoadoutButtons::LoadoutButtons(UiRect& safeArea)
    : back(Widgets::CreateButton(safeArea, "BackButton", "<", Landscape.back, BackFontSize)),
      primary(Widgets::CreateButton(safeArea, "StartButton", "", Landscape.start, StartFontSize, ButtonTheme::Primary)),
      face(Widgets::CreateButton(safeArea, "FaceMenuButton", "", Landscape.face, FaceFontSize)),
      action(Widgets::CreateButton(safeArea, "AttachmentActionButton", "", Landscape.corner, Landscape.actionFontSize,
                                   ButtonTheme::Primary)) {
    // Hidden from the start, and Arrange doesn't change that.
    action->Object().SetActive(false);
}

void LoadoutButtons::Arrange(const LoadoutLayout& layout) {
    const bool continues = layout.mode == LoadoutMode::Continue;
    RefreshFaceEntry();
    back->Object().SetActive(!continues);
    primary->Object().SetActive(layout.HasPrimaryButton());

    LabelOf(*face).text = GameLocalization::Get("face.action");
    // Continue has a text in both layouts. Otherwise a phone's wide button gets a word, and the
    // small desktop button just a sign.
    LabelOf(*primary).text = continues          ? GameLocalization::Get("campaign.continue")
                             : layout.IsPhone() ? GameLocalization::Get("selection.enter")
                                                : ">";
    layout.IsPhone() ? ArrangeForPhone(layout) : ArrangeForDesktop(layout);
}

void LoadoutButtons::ArrangeForDesktop(const LoadoutLayout& layout) const {
    const DesktopPlacements& placements = layout.IsPortrait() ? Portrait : Landscape;
    PlaceOnDesktop(*back, placements.back);
    PlaceOnDesktop(*face, placements.face);

    const bool continues = layout.mode == LoadoutMode::Continue;
    // Continue takes the wide corner placement because its text wouldn't fit the square start
    // button.
    PlaceOnDesktop(*primary, continues ? placements.corner : placements.start);
    TextStyle& primaryStyle = LabelOf(*primary).style;
    primaryStyle.FitBetween(SmallestFontSize, ContinueFontSize);
    // Set after FitBetween so that this line has the last word: the Continue text may shrink down
    // to 18, while the single sign isn't fitted.
    primaryStyle.autoSize = continues;

    PlaceOnDesktop(*action, ActionPlacement(placements, layout), ActionLabelPadding);
    LabelOf(*action).style.FitBetween(SmallestFontSize, placements.actionFontSize);
}

void LoadoutButtons::ArrangeForPhone(const LoadoutLayout& layout) {
    const float unit = layout.Unit();
    const float width = layout.PhoneContentWidth();
    // Sizes, offsets and fonts from here on are in phone units and are scaled by unit, so at a
    // unit of 2 this button is 96 pixels wide.
    PlaceOnPhone(*back, {Align::TopLeft, {48, 48}, {24, -8}}, 28, unit);
    UiMotion::SetButtonPalette(*back, Palette::Ink, Palette::Paper);
    PlaceOnPhone(*face, {Align::TopRight, {96, 48}, {-24, -8}}, 14, unit);
    // Comes after PlaceOnPhone, which styles the same label and could otherwise override this
    // limit. It is scaled by hand because it bypasses the font helper.
    LabelOf(*face).style.minSize = SmallestPhoneFaceFontSize * unit;
    PlaceOnPhone(*primary, {Align::Bottom, {width, 56}, {0, 24}}, 18, unit);
    // 96 is the primary button's offset of 24 plus its height of 56 and a gap of 16. Alone, the
    // action button takes the offset of 24 itself.
    PlaceOnPhone(*action, {Align::Bottom, {width, 48}, {0, layout.HasPrimaryButton() ? 96.0f : 24.0f}}, 18, unit);

    constexpr float TitleFontSize = 28;
    // Made at the first phone arrangement and reused afterwards. Text, place and font are set
    // again each time, so a new language or screen size reaches it.
    if (!phoneTitle) {
        phoneTitle = Widgets::CreateText(*back->Object().Parent(), "MobileLoadoutTitle", "", {}, TitleFontSize,
                                         {.alignment = Align::Left});
    }
    phoneTitle->text = GameLocalization::Get("campaign.loadoutAction");
    PortraitMenuLayout::Place(phoneTitle->Layout(), Align::TopLeft, {88, -8}, {168, 48}, unit);
    PortraitMenuLayout::Font(*phoneTitle, TitleFontSize, unit);
}

void LoadoutButtons::RefreshFaceEntry() const {
    // Called by Arrange, and also usable alone when only the unlock state may have changed.
    face->Object().SetActive(Core::PlayerCosmeticConfig::IsFaceUnlocked());
}

void LoadoutButtons::PlayIntro() const {
    // The negated offset mirrors the motion: the button on the left edge gets -18, and those on
    // the right get 18.
    UiMotion::PlayButtonIntro(*back, BackDelay, -IntroOffset, IntroDuration);
    UiMotion::PlayButtonIntro(*face, FaceDelay, IntroOffset, IntroDuration);
    UiMotion::PlayButtonIntro(*primary, PrimaryDelay, IntroOffset, IntroDuration);
}

void LoadoutButtons::ClearListeners() const {
    // Removes listeners whoever connected them. The menu connects its own only when it builds an
    // overlay, so on a standing one they stay gone.
    for (Button* button : {back, primary, face, action}) button->clicked.Clear();
}

} // namespace Wexmoral::UI
