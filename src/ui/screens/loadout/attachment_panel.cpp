/*
 * Shows one slot's attachments as tiles above a text about one of them, and slides the panel in
 * and out. `Arrange` sets the geometry and records the resting position that the slides and `Snap`
 * use. It has to run before `RebuildOptions`, which on a phone needs the scroll view created
 * there, and again with a rebuild after it when the layout changes, since tiles are placed only as
 * they are added. Choosing a tile just emits `optionChosen`; the marks and the texts change
 * through `MarkOptions` and `Describe`.
 */
#include "ui/screens/loadout/attachment_panel.h"

#include "core/progress/campaign_loadout_config.h"
#include "engine/ui/scroll_view.h"
#include "ui/foundation/portrait_menu_layout.h"
#include "ui/screens/loadout/attachment_texts.h"

namespace Wexmoral::UI {
namespace {

using Type = Core::CampaignAttachmentType;

struct DesktopShape {
    Vec2 gridSize, titleSize, bodySize;
};
constexpr DesktopShape Landscape{{396, 456}, {396, 28}, {396, 112}};
constexpr DesktopShape Portrait{{500, 500}, {500, 34}, {500, 112}};

constexpr Color BodyColor{0.84f, 0.92f, 0.95f, 0.96f};

// Phone units.
constexpr float PhonePadding = 16;
constexpr float PhoneDescriptionHeight = 136;
constexpr float PhoneScrollStep = 24;

constexpr Vec2 EntryOffset{52, 0}, ExitOffset{42, 0};
constexpr float EntryDuration = 0.24f, ExitDuration = 0.16f;
constexpr float HiddenScale = 0.98f;
constexpr Vec2 TextOffset{12, 0};
constexpr float TitleDuration = 0.18f, BodyDuration = 0.22f;

// Passes the text's present position as its resting place, so a slide still under way has to be
// cancelled first, as `Describe` does.
void SlideTextIn(Label& text, float duration) {
    UiMotion::RefreshContent(text.Layout(), &UiMotion::EnsureCanvasGroup(text.Object()),
                             text.Layout().AnchoredPosition(), TextOffset, duration);
}

} // namespace

AttachmentPanel::AttachmentPanel(SceneObject& parent, const GunSprites& gunSprites, const LoadoutLayout& sharedLayout)
    : sprites(gunSprites), layout(sharedLayout) {
    surface = Widgets::CreatePanel(parent, "SelectionPanel", {});
    // The group sits on the surface's own object, so its alpha and input flags cover the tiles and
    // the texts together.
    group = Object().Add<CanvasGroup>();
    // Only anchors and positions are given here for the grid and texts; their sizes come from
    // `Arrange`.
    grid = Widgets::CreateRect(*surface, "Options", {.anchor = Align::Top, .position{0, -54}});
    divider = Widgets::CreateImage(*surface, "AttachmentDescriptionDivider", {.size{396, 1.5f}, .position{0, -96}},
                                   Palette::ControlEdge);
    title =
        Widgets::CreateText(*surface, "AttachmentDescriptionTitle", "", {.anchor = Align::Bottom, .position{0, 142}},
                            20, {.bold = true, .alignment = Align::Left, .color = Palette::Accent});
    body = Widgets::CreateText(*surface, "AttachmentDescriptionBody", "", {.anchor = Align::Bottom, .position{0, 18}},
                               15, {.alignment = Align::TopLeft, .color = BodyColor});
    Object().SetActive(false);
}

void AttachmentPanel::SlideIn() {
    // A panel that is already open does not slide again. One that is sliding out takes no input,
    // so it gets past this and can be brought back.
    if (AcceptsInput()) return;
    UiMotion::ShowPanel(Object(), *group, surface->Layout(), shownPosition, EntryOffset, {}, {}, EntryDuration,
                        HiddenScale);
}

void AttachmentPanel::SlideOut() {
    UiMotion::HidePanel(Object(), *group, surface->Layout(), shownPosition, ExitOffset, {}, {}, ExitDuration,
                        HiddenScale);
}

void AttachmentPanel::Snap(bool shown) {
    // Running motion is stopped first, or it would overwrite the values below. These then reset
    // what a slide may have left halfway: position, scale, visibility, alpha and input.
    UiMotion::Kill(&Object());
    surface->Layout().SetAnchoredPosition(shownPosition);
    Object().SetLocalScale(1);
    Object().SetActive(shown);
    group->alpha = 1;
    group->SetInput(shown);
}

void AttachmentPanel::Arrange() {
    layout.IsPhone() ? ArrangeForPhone() : ArrangeForDesktop();
    // Read back after placing, because the phone layout scales its numbers by the unit.
    shownPosition = surface->Layout().AnchoredPosition();
}

void AttachmentPanel::ArrangeForDesktop() {
    const DesktopShape& shape = layout.IsPortrait() ? Portrait : Landscape;
    const Placement panel = layout.DesktopPanel();
    surface->Layout().Place(panel.anchor, panel.position, panel.size);
    grid->SetSizeDelta(shape.gridSize);
    title->Layout().SetSizeDelta(shape.titleSize);
    body->Layout().SetSizeDelta(shape.bodySize);
}

void AttachmentPanel::ArrangeForPhone() {
    using namespace PortraitMenuLayout;
    const float unit = layout.Unit();
    Place(surface->Layout(), Align::Bottom, {0, layout.PhonePanelBottom()},
          {layout.PhoneContentWidth(), layout.PhonePanelHeight()}, unit);
    surface->color = Palette::RaisedPanel;

    // Created on the first phone layout and kept, so later calls only resize it.
    if (!scroll) CreateViewport();
    // The viewport is wider than the grid by `PhoneFrameRoom` on either side, so the mask does not
    // cut right at the edge of the tiles.
    constexpr float Inset = PhonePadding - OptionTile::PhoneFrameRoom;
    scroll->Layout().Stretch(Insets{Inset, PhoneDescriptionHeight - OptionTile::PhoneFrameRoom, Inset, Inset} * unit);
    scroll->unitsPerNotch = PhoneScrollStep * unit;

    const float width = PhoneInnerWidth();
    // In phone units from the panel's bottom, the body takes 16 to 96, the title 100 to 124 and
    // the divider 128 to 129, all within the 136 set aside for the description.
    Place(divider->Layout(), Align::BottomLeft, {PhonePadding, 128}, {width, 1}, unit);
    Place(title->Layout(), Align::BottomLeft, {PhonePadding, 100}, {width, 24}, unit);
    Font(*title, 18, unit);
    Place(body->Layout(), Align::BottomLeft, {PhonePadding, 16}, {width, 80}, unit);
    Font(*body, 16, unit);
}

void AttachmentPanel::CreateViewport() {
    SceneObject& viewport = Widgets::CreateBackdrop(*surface, "MobileOptionViewport", Color::Clear).Object();
    viewport.Add<RectMask>();
    // Only the grid moves under the mask. The divider and the texts stay on the surface, so they
    // neither scroll nor get clipped.
    grid->Object().SetParent(&viewport);
    scroll = viewport.Add<ScrollView>();
    scroll->content = grid;
}

float AttachmentPanel::PhoneInnerWidth() const {
    return layout.PhoneContentWidth() - 2 * PhonePadding;
}

void AttachmentPanel::RebuildOptions(Core::CampaignAttachmentSlot slot, Type inspected) {
    // The tiles go before the scene objects that they stand for.
    tiles.clear();
    // Loops over a copy, since destroying a child changes the grid's own list. It is done
    // immediately so that no old tile shares the grid with the new ones.
    for (SceneObject* old : std::vector(grid->Object().Children())) old->DestroyImmediately();
    for (const auto& attachment : Core::CampaignLoadoutConfig::GetAttachmentsInUnlockOrder()) {
        if (attachment.slot == slot) AddTile(attachment.type);
    }
    MarkOptions(inspected, Core::CampaignLoadoutConfig::GetEquipped(slot));

    if (!layout.IsPhone()) return;
    // The height depends on the number of tiles, so it is worked out after they have all been
    // added.
    const Vec2 size{PhoneInnerWidth(), OptionTile::PhoneGridHeight(static_cast<int>(tiles.size()))};
    PortraitMenuLayout::Place(*grid, Align::Top, {}, size, layout.Unit());
    // Back to the top, as the offset left from a longer slot could lie beyond the end of this one.
    scroll->SetOffset(0);
}

void AttachmentPanel::AddTile(Type type) {
    // Taken before the tile is added, so the first one gets index 0.
    const int index = static_cast<int>(tiles.size());
    // This reference holds only until the next `emplace_back`, which may move the tiles. The
    // handler below therefore captures the type by value and not the tile.
    const OptionTile& tile = tiles.emplace_back(*grid, type, sprites);
    if (layout.IsPhone()) {
        tile.PlaceOnPhone(index, PhoneInnerWidth(), layout.Unit());
    } else {
        tile.PlaceOnDesktop(index, layout.IsPortrait());
    }
    tile.OnChosen(*this, [this, type] { optionChosen.Emit(type); });
    tile.PlayIntro(index);
}

void AttachmentPanel::MarkOptions(Type inspected, Type fitted, bool pulseFitted) {
    // One tile can be both inspected and fitted, so the two marks are passed separately.
    for (const OptionTile& tile : tiles) tile.Mark(tile.Type() == inspected, tile.Type() == fitted, pulseFitted);
}

void AttachmentPanel::Describe(Type type, bool animated) {
    ResetDescriptionFeedback();
    title->text = AttachmentTexts::ShortName(type);
    body->text = AttachmentTexts::Description(type);
    // None has empty texts, so there is nothing to slide.
    if (!animated || type == Type::None) return;
    SlideTextIn(*title, TitleDuration);
    SlideTextIn(*body, BodyDuration);
}

void AttachmentPanel::ResetFeedback() {
    ResetDescriptionFeedback();
    for (const OptionTile& tile : tiles) tile.ResetFeedback();
}

// Leaves the tiles alone, so that describing another attachment does not cut short their motion.
void AttachmentPanel::ResetDescriptionFeedback() {
    UiMotion::CancelContentMotion(title->Layout());
    UiMotion::CancelContentMotion(body->Layout());
}

} // namespace Wexmoral::UI
