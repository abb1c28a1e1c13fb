/*
 * Builds the widgets of the update notes and lays them out again for the phone screen. Build makes
 * canvas, dimmer, safe area and panel, then fills the panel with header, body and close button in
 * that order. The body is either one label cut into pages or a label in a scroll view, and the
 * handles that are set tell which: `notesPageCounter` for pages, `notesScroll` for scrolling.
 * ApplyPortraitLayout exchanges a scrolling body for a paged one before it places anything.
 * Everything hangs under the one canvas, through which Destroy removes it.
 */
#include "ui/menus/notes/announcement_view.h"

#include "engine/ui/scroll_view.h"
#include "ui/foundation/portrait_menu_layout.h"
#include "ui/foundation/safe_area_fitter.h"
#include "ui/menus/notes/announcement_rules.h"

namespace Wexmoral::UI {
namespace {

using AnnouncementRules::DesktopPanelSize;

constexpr int SortingOrder = 80;
constexpr Vec2 PhonePanelSize{900, 1200};
constexpr Vec2 ShadowOffset{9, -9};
constexpr float ScrollSensitivity = 28;
constexpr float ScrollingBodyMinHeight = 180;

/// A line of the header, across the top of the panel. Offsets are from its top corners.
struct HeaderLine {
    const char* name;
    // Measured from the top left and top right corners: Status, {58, -54} to {-58, -22}, lies 58
    // in from both sides and from 22 to 54 below the top.
    Vec2 offsetMin, offsetMax;
    float size, smallestSize;
    bool bold, wrap;
    Vec2 alignment;
    Color color;
};
constexpr HeaderLine Status{"UpdateStatus", {58, -54}, {-58, -22}, 20, 14, true, true, Align::Left, Palette::Accent};
constexpr HeaderLine Title{"UpdateTitle", {58, -122}, {-58, -58}, 42, 24, true, true, Align::Left, Palette::Paper};
constexpr HeaderLine Identity{"ContentIdentity", {58, -180},         {-58, -128}, 18, 14, false, false,
                              Align::TopLeft,    Palette::PaperMuted};
// Ends 198 below the top, and the body insets further down start at 220; a taller header needs
// those moved as well.
constexpr Vec2 DividerMin{58, -198}, DividerMax{-58, -194};

// The close button and the paged body's parts, placed from the panel's bottom centre, with the
// body inset from its edges. `pageButtonX` is mirrored for the two page buttons.
struct Footer {
    Vec2 closePosition, closeSize;
    float closeFontSize;
    Insets bodyInsets;
    float bodySize;
    float pageButtonX, pageButtonY;
    Vec2 pageButtonSize;
    float pageLabelSize;
    Vec2 counterMin, counterMax;
    float counterSize;
};
// The body ends 164 above the panel's foot, 14 over the counter's top at 150.
constexpr Footer DesktopFooter{{0, 44}, {300, 64},  26,        {.left = 58, .bottom = 164, .right = 58, .top = 220},
                               28,      96,         132,       {64, 40},
                               24,      {-70, 114}, {70, 150}, 20};
constexpr Footer PhoneFooter{{0, 40}, {450, 112}, 42,        {.left = 58, .bottom = 330, .right = 58, .top = 220},
                             36,      180,        188,       {112, 112},
                             42,      {-70, 210}, {70, 258}, 28};
constexpr float CloseLabelSmallestSize = 16;
constexpr Insets CloseLabelInsets{.left = 18, .bottom = 8, .right = 18, .top = 8};
constexpr Insets ScrollingBodyInsets{.left = 58, .bottom = 112, .right = 58, .top = 220};
constexpr float ScrollingBodySize = 28, ScrollingBodyLineSpacing = 6;
/// Keeps the last line clear of the close button's focus frame when scrolled to the end.
constexpr float ScrollingBodyFoot = 20;

// The phone screen, in phone layout units.
struct PortraitPlace {
    Vec2 anchor, position, size;
    float fontSize;
};
constexpr PortraitPlace PortraitTitle{Align::TopLeft, {24, -16}, {342, 48}, 28};
constexpr PortraitPlace PortraitStatus{Align::TopLeft, {24, -72}, {342, 24}, 13};
constexpr PortraitPlace PortraitIdentity{Align::TopLeft, {24, -104}, {342, 44}, 13};
constexpr float PortraitIdentitySmallest = 10;
constexpr PortraitPlace PortraitDivider{Align::TopLeft, {24, -164}, {342, 1}, 0};
constexpr PortraitPlace PortraitPrevious{Align::BottomLeft, {24, 88}, {48, 48}, 24};
constexpr PortraitPlace PortraitNext{Align::BottomRight, {-24, 88}, {48, 48}, 24};
constexpr PortraitPlace PortraitCounter{Align::Bottom, {0, 88}, {176, 48}, 13};
constexpr PortraitPlace PortraitClose{Align::BottomLeft, {24, 24}, {342, 48}, 16};
constexpr Insets PortraitBodyInsets{.left = 24, .bottom = 160, .right = 24, .top = 188};
constexpr float PortraitBodySize = 16, PortraitLineSpacing = 3, PortraitParagraphSpacing = 8;

Label& CreateHeaderLine(UiRect& panel, const HeaderLine& line) {
    Label& text = Widgets::CreateText(panel, line.name, {}, {}, line.size,
                                      {.bold = line.bold, .alignment = line.alignment, .color = line.color});
    text.style.FitBetween(line.smallestSize, line.size);
    text.style.wrap = line.wrap;
    // Anchored to both top corners, so the line widens and narrows with the panel when
    // SetDesktopPanelSize changes it.
    text.Layout().SetAnchors(Align::TopLeft, Align::TopRight).SetOffsets(line.offsetMin, line.offsetMax);
    return text;
}

Button& CreateFooterButton(UiRect& panel, std::string name, std::string text, Vec2 position, Vec2 size, float fontSize,
                           ButtonTheme theme) {
    Button& button =
        Widgets::CreateButton(panel, std::move(name), std::move(text),
                              {.anchor = Align::Bottom, .size = size, .position = position}, fontSize, theme);
    button.navigation.mode = Navigation::Mode::None;
    if (auto* motion = button.Object().Get<UiButtonMotion>()) motion->SetRestingPosition(position);
    return button;
}

void PlacePortrait(UiRect& rect, const PortraitPlace& place, float unit) {
    PortraitMenuLayout::Place(rect, place.anchor, place.position, place.size, unit);
}

void PlacePortraitText(Label& text, const PortraitPlace& place, float unit, bool bold) {
    PlacePortrait(text.Layout(), place, unit);
    PortraitMenuLayout::Font(text, place.fontSize, unit, bold);
    text.style.wrap = false;
}

void PlacePortraitButton(Button& button, const PortraitPlace& place, float unit, bool bold) {
    PortraitMenuLayout::Button(button, place.anchor, place.position, place.size, unit);
    PortraitMenuLayout::Font(Widgets::LabelOf(button), place.fontSize, unit, bold);
}

} // namespace

AnnouncementView AnnouncementView::Build(const Canvas& menuCanvas, bool phonePresentation, bool touchUi,
                                         std::function<void(int)> turnPage) {
    AnnouncementView view;
    // Stored before the body is built, as the page buttons copy it when they are connected and
    // would not notice a later change.
    view.turnPage = std::move(turnPage);
    Canvas& canvas = Widgets::CreateScreenCanvas("UpdateAnnouncementCanvas", SortingOrder);
    canvas.cameraSpace = menuCanvas.cameraSpace;
    canvas.Object().SetActive(false);
    view.announcementCanvas = canvas;

    Image& dimmer = Widgets::CreateBackdrop(canvas, "UpdateAnnouncementOverlay", Palette::Overlay);
    view.overlay = dimmer.Object();
    view.overlayCanvasGroup = UiMotion::EnsureCanvasGroup(dimmer.Object());
    view.safeAreaRoot = Widgets::CreateSafeArea(dimmer, "SafeArea");
    view.safeAreaFitter = view.safeAreaRoot->Object().Get<SafeAreaFitter>();

    Image& panel = Widgets::CreatePanel(*view.safeAreaRoot, "AnnouncementPanel",
                                        {.size = phonePresentation ? PhonePanelSize : DesktopPanelSize});
    UiShadow& shadow = panel.Object().Add<UiShadow>();
    shadow.color = Palette::PrintedShadow;
    shadow.offset = ShadowOffset;
    view.panelRect = panel.Layout();

    view.BuildHeader();
    // `touchUi` picks the kind of body, `phonePresentation` only its measures: a touch device with
    // the desktop panel gets pages in DesktopFooter's sizes. The close button comes after, to be
    // drawn above the body.
    touchUi ? view.BuildPagedBody(phonePresentation) : view.BuildScrollingBody();
    view.BuildCloseButton(phonePresentation);
    view.overlay->SetActive(false);
    return view;
}

void AnnouncementView::BuildHeader() {
    statusText = CreateHeaderLine(*panelRect, Status);
    titleText = CreateHeaderLine(*panelRect, Title);
    contentIdentityText = CreateHeaderLine(*panelRect, Identity);
    Image& divider = Widgets::CreateImage(*panelRect, "HeaderDivider", {}, Palette::ControlEdge);
    divider.Layout()
        .SetAnchors(Align::TopLeft, Align::TopRight)
        .SetPivot(Align::Top)
        .SetOffsets(DividerMin, DividerMax);
}

void AnnouncementView::BuildPagedBody(bool phonePresentation) {
    const Footer& footer = phonePresentation ? PhoneFooter : DesktopFooter;
    bodyText = Widgets::CreateText(*panelRect, "UpdateNotes", {}, {}, footer.bodySize,
                                   {.alignment = Align::TopLeft, .color = Palette::PaperMuted, .autoSize = false});
    bodyText->Layout().Stretch(footer.bodyInsets);
    // The label holds the whole text and shows one page of it at a time.
    bodyText->style.overflow = TextOverflow::Page;

    const auto createPageButton = [&](const char* name, const char* text, float side, int direction) -> Button& {
        Button& button = CreateFooterButton(*panelRect, name, text, {side * footer.pageButtonX, footer.pageButtonY},
                                            footer.pageButtonSize, footer.pageLabelSize, ButtonTheme::Secondary);
        Widgets::LabelOf(button).color = Palette::Paper;
        // The handler holds a copy of `turnPage` and not the view, which Build returns by value
        // and Destroy resets.
        button.clicked.Connect(button, [turn = turnPage, direction] { turn(direction); });
        return button;
    };
    previousNotesPage = createPageButton("PreviousNotesPage", "<", -1, -1);
    nextNotesPage = createPageButton("NextNotesPage", ">", +1, +1);

    // IsPaged goes by this label, so it must exist in the paged body alone.
    notesPageCounter = Widgets::CreateText(*panelRect, "NotesPageCounter", "1 / 1", {}, footer.counterSize,
                                           {.color = Palette::PaperMuted});
    notesPageCounter->Layout().SetAnchor(Align::Bottom).SetOffsets(footer.counterMin, footer.counterMax);
}

void AnnouncementView::BuildScrollingBody() {
    Image& viewport = Widgets::CreateBackdrop(*panelRect, "NotesViewport", Color{0, 0, 0, 0.001f});
    viewport.Layout().Stretch(ScrollingBodyInsets);
    viewport.Object().Add<RectMask>();
    notesScroll = viewport.Object().Add<ScrollView>();
    notesScroll->unitsPerNotch = ScrollSensitivity;
    UiRect& content = Widgets::CreateRect(viewport, "NotesContent", {.anchor = Align::Top});
    // Spans the viewport's width. The height is set by FitScrollingBody from the measured text, so
    // that has to run after each change of text.
    content.SetAnchors(Align::TopLeft, Align::TopRight);
    notesScroll->content = content;

    bodyText = Widgets::CreateText(content, "UpdateNotes", {}, {}, ScrollingBodySize,
                                   {.alignment = Align::TopLeft, .color = Palette::PaperMuted, .autoSize = false});
    // The foot is left free here and added back in FitScrollingBody; both must use the same value.
    bodyText->Layout().Stretch({.bottom = ScrollingBodyFoot});
    bodyText->style.lineSpacing = ScrollingBodyLineSpacing;
}

void AnnouncementView::BuildCloseButton(bool phonePresentation) {
    const Footer& footer = phonePresentation ? PhoneFooter : DesktopFooter;
    closeButton = CreateFooterButton(*panelRect, "AnnouncementCloseButton", {}, footer.closePosition, footer.closeSize,
                                     footer.closeFontSize, ButtonTheme::Primary);
    closeButtonText = Widgets::LabelOf(*closeButton);
    closeButtonText->Layout().Stretch(CloseLabelInsets);
    closeButtonText->style.FitBetween(CloseLabelSmallestSize, footer.closeFontSize);
    closeButtonText->color = Palette::Ink;
}

void AnnouncementView::FitScrollingBody() const {
    // The paged body has no scroll view, so callers need not ask which body is there.
    if (!notesScroll || !bodyText) return;
    UiRect& content = *notesScroll->content;
    // Wrapping depends on the width, so the height is measured at the content's present one.
    const float width = content.Size().x;
    // Text 400 high gives 420; text 100 high gives 120, raised to 180.
    const float height = std::max(ScrollingBodyMinHeight, bodyText->PreferredSize(width).y + ScrollingBodyFoot);
    // With anchors on both top corners, a width of 0 means the viewport's full width.
    content.SetSizeDelta({0, height});
}

void AnnouncementView::SetDesktopPanelSize(Vec2 size) const {
    panelRect->SetSizeDelta(size);
    // After the resize, since a narrower panel wraps the text into more lines.
    FitScrollingBody();
}

// May run again at each change of size: the switch to pages happens once, as IsPaged is true
// afterwards, and the placing is simply redone. No method here brings the desktop look back.
void AnnouncementView::ApplyPortraitLayout(Vec2 safeSize) {
    const float unit = PortraitMenuLayout::Unit(safeSize);
    panelRect->Place(Align::Center, {}, safeSize);
    for (Image* image : {panelRect->Object().Get<Image>(), overlay->Get<Image>()}) image->color = Palette::Backdrop;
    for (UiShadow* shadow : panelRect->Object().GetAll<UiShadow>()) shadow->SetEnabled(false);

    if (!IsPaged()) {
        // The old viewport stays in the tree, hidden; it and its text are renamed so that the name
        // UpdateNotes belongs to the new label alone.
        if (SceneObject* viewport = panelRect->Object().FindDescendant("NotesViewport")) {
            viewport->SetActive(false);
            viewport->SetName("DesktopNotesViewport");
        }
        bodyText->Object().SetName("DesktopUpdateNotes");
        // Copied now, since BuildPagedBody points `bodyText` at a new label.
        const std::string text = bodyText->text;
        // Turns FitScrollingBody into a no-op; otherwise it would go on sizing the hidden content
        // by the new label.
        notesScroll = {};
        // The desktop measures do not matter, as the placing below replaces them. The page buttons
        // need `turnPage`, which the view still holds for this.
        BuildPagedBody(false);
        bodyText->text = text;
        // The close button was built before the paged body, and must stay on top of it.
        closeButton->Object().SetAsLastSibling();
    }

    PlacePortraitText(*titleText, PortraitTitle, unit, true);
    PlacePortraitText(*statusText, PortraitStatus, unit, false);
    PlacePortraitText(*contentIdentityText, PortraitIdentity, unit, false);
    // Comes after the placing, which set a font size; at a unit of 2 the text fits between 20 and
    // 26.
    contentIdentityText->style.FitBetween(PortraitIdentitySmallest * unit, PortraitIdentity.fontSize * unit);
    if (SceneObject* divider = panelRect->Object().FindDescendant("HeaderDivider"))
        PlacePortrait(*divider->Get<UiRect>(), PortraitDivider, unit);
    PlacePortraitButton(*previousNotesPage, PortraitPrevious, unit, false);
    PlacePortraitButton(*nextNotesPage, PortraitNext, unit, false);
    PlacePortraitText(*notesPageCounter, PortraitCounter, unit, false);
    PlacePortraitButton(*closeButton, PortraitClose, unit, true);

    bodyText->Layout().Stretch(PortraitBodyInsets * unit);
    PortraitMenuLayout::Font(*bodyText, PortraitBodySize, unit);
    bodyText->style.autoSize = false;
    bodyText->style.wrap = true;
    bodyText->style.overflow = TextOverflow::Page;
    bodyText->style.lineSpacing = PortraitLineSpacing * unit;
    bodyText->style.paragraphSpacing = PortraitParagraphSpacing * unit;
}

// Resets the handles and keeps `turnPage` alone, so a second call returns at once.
void AnnouncementView::Destroy() {
    if (!announcementCanvas) return;
    // Taken before the reset below, which clears `announcementCanvas`.
    SceneObject& object = announcementCanvas->Object();
    object.SetActive(false);
    *this = {.turnPage = std::move(turnPage)};
    object.Destroy();
}

} // namespace Wexmoral::UI
