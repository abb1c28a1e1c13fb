/*
 * Rearranges the existing campaign page for a phone in portrait, from the outside in: title bar,
 * header buttons and tabs, level list, detail block. Positions and sizes are written in phone
 * units and multiplied by `u`, the canvas units in one of them. The level grid moves into a masked
 * viewport with a scroll view, and its row height depends on the space that the other blocks
 * leave.
 */
#include "ui/menus/selection/portrait_campaign_layout.h"

#include "engine/ui/scroll_view.h"
#include "ui/foundation/portrait_menu_layout.h"
#include "ui/menus/selection/campaign_page_view.h"

namespace Wexmoral::UI {
namespace {

// All lengths here are in phone units.
constexpr float Margin = 24;
constexpr float ContentWidth = PortraitMenuLayout::ReferenceWidth - 2 * Margin;
constexpr float ButtonGap = 8;
constexpr float CellGap = 12;
/// Rather than shrink its buttons below this, the list scrolls.
constexpr float MinRowHeight = 64;
constexpr float MaxRowHeight = 76;
constexpr int VisibleRows = 3;
constexpr float ProgressBand = 32;
/// Room inside the list's mask for the selection frames.
constexpr float Bleed = 4;

void SetFont(Label& text, float size, float u) {
    PortraitMenuLayout::Font(text, size, u, text.style.bold);
}

void PlaceText(Label& text, Vec2 position, Vec2 size, float fontSize, float u) {
    PortraitMenuLayout::Place(text.Layout(), Align::TopLeft, position, size, u);
    SetFont(text, fontSize, u);
}

void PlaceButton(Button& button, Vec2 anchor, Vec2 position, Vec2 size, float fontSize, float u) {
    // Scaled beforehand, so that the caption's padding stays narrow.
    PortraitMenuLayout::Button(button, anchor, position * u, size * u, 1);
    // The call above was given a unit of 1, so the caption's font still needs its scaling by `u`.
    SetFont(Widgets::LabelOf(button), fontSize, u);
}

void ArrangeChrome(SelectionFrame& frame, float u) {
    PlaceButton(*frame.backButton, Align::TopLeft, {Margin, -8}, {48, 48}, 28, u);
    PlaceText(*frame.title, {88, -8}, {278, 48}, 28, u);
    frame.content->Stretch(Insets{.left = Margin, .bottom = Margin, .right = Margin, .top = 80} * u);
}

void ArrangeHeader(const CampaignPageView& view, float u) {
    constexpr Vec2 UtilitySize{(ContentWidth - ButtonGap) / 2, 48};
    PlaceButton(*view.faceButton, Align::TopLeft, {}, UtilitySize, 16, u);
    PlaceButton(*view.loadoutButton, Align::TopRight, {}, UtilitySize, 16, u);

    // One gap is added before dividing, so that tabs and gaps fill the width exactly: three tabs
    // on a width of 340 get a pitch of 116 and are 108 wide.
    const float pitch = (ContentWidth + ButtonGap) / view.tabs.size();
    for (int index = 0; Button * tab : view.tabs) {
        PlaceButton(*tab, Align::TopLeft, {pitch * index++, -64}, {pitch - ButtonGap, 56}, 13, u);
        Widgets::LabelOf(*tab).margin = Insets{.left = 2, .right = 2} * u;
    }
}

void CreateScrollingList(const CampaignPageView& view, float listHeight, float u) {
    UiRect& viewport = Widgets::CreateBackdrop(*view.gridSection, "MobileLevelViewport", Color::Clear).Layout();
    // The mask reaches 4 past the sides and up into the progress band. ArrangeLevels starts the
    // rows 4 lower, so the first one still begins right under the band.
    viewport.Stretch(Insets{.left = -Bleed, .right = -Bleed, .top = ProgressBand - Bleed} * u).Add<RectMask>();
    view.gridRect->Object().SetParent(&viewport.Object());
    PortraitMenuLayout::Place(*view.gridRect, Align::Top, {}, {ContentWidth, listHeight + 2 * Bleed}, u);
    ScrollView& scroll = viewport.Add<ScrollView>();
    scroll.content = view.gridRect;
    scroll.unitsPerNotch = 24 * u;
}

void ArrangeLevels(const CampaignPageView& view, float u) {
    // Stretched before its height is read below. The insets leave room for the tabs, which end at
    // 120, and for the detail block of 176, with 16 to spare at either end.
    view.gridSection->Stretch(Insets{.bottom = 192, .top = 136} * u);
    PlaceText(*view.progress, {}, {ContentWidth, 24}, 13, u);

    const LevelGrid& grid = view.grid;
    const float room = view.gridSection->Size().y / u - ProgressBand - (VisibleRows - 1) * CellGap;
    // Three rows share the height if they can: a room of 210 gives 70 each. At 150 the rows stay
    // 64 high and the list scrolls; at 300 they stop at 76.
    const Vec2 cell{(ContentWidth + CellGap) / grid.columns - CellGap,
                    Clamp(room / VisibleRows, MinRowHeight, MaxRowHeight)};
    const Vec2 pitch = cell + Vec2::Splat(CellGap);
    CreateScrollingList(view, pitch.y * grid.Rows() - CellGap, u);

    for (int i = 0; i < grid.count; ++i) {
        // Turns a cell's offset from the centre into its left edge: with three columns, an offset
        // of -1 gives x = 0.
        const Vec2 corner{(ContentWidth - cell.x) / 2 + pitch.x * grid.OffsetFromCenter(i),
                          -Bleed - pitch.y * grid.RowOf(i)};
        PlaceButton(*view.levelButtons[i], Align::TopLeft, corner, cell, 24, u);
        view.completionMarkers[i]->SetAnchoredPosition(Vec2::Splat(-10 * u)).Object().SetLocalScale(0.55f * u);
    }
}

void ArrangeDetail(const CampaignPageView& view, float u) {
    constexpr float W = ContentWidth;
    PortraitMenuLayout::Place(*view.detail, Align::Bottom, {}, {W, 176}, u);
    PlaceText(*view.levelLabel, {}, {W / 2, 24}, 13, u);
    PlaceText(*view.stateLabel, {W / 2, 0}, {W / 2, 24}, 13, u);
    PlaceText(*view.mapLabel, {0, -30}, {W, 32}, 22, u);
    PlaceText(*view.objectiveLabel, {0, -70}, {0.7f * W, 24}, 14, u);
    PlaceText(*view.enemyLabel, {0.7f * W, -70}, {0.3f * W, 24}, 14, u);
    view.enemyLabel->style.alignment = Align::Right;
    PlaceButton(*view.enterButton, Align::Bottom, {}, {W, 56}, 18, u);
}

} // namespace

// The outer rects are set first, since ArrangeLevels measures the grid section to choose its row
// height.
void ApplyPortraitCampaignLayout(SelectionFrame& frame, const CampaignPageView& view) {
    const float u = frame.PhoneUnit();
    ArrangeChrome(frame, u);
    view.composition->Stretch().Object().SetLocalScale(1);
    ArrangeHeader(view, u);
    ArrangeLevels(view, u);
    ArrangeDetail(view, u);
}

} // namespace Wexmoral::UI
