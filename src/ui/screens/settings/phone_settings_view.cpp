/*
 * Builds the portrait settings screen and lays it out by a scale taken from the safe area's size.
 * Construction makes the header and the scrolling column first, then the cards with their rows,
 * since a row attaches itself to the section added last. Texts come from Refresh and positions
 * from Update, which works only when the safe area has changed size, so showing or hiding the
 * diagnostics button needs RefitDiagnosticsButton to force a new layout. Sizes are kept in phone
 * units and multiplied by the scale when they are applied.
 */
#include "ui/screens/settings/phone_settings_view.h"

#include "core/settings/scopes.h"
#include "engine/ui/scroll_view.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/portrait_menu_layout.h"

namespace Wexmoral::UI {
namespace {

using PortraitMenuLayout::Font;
using PortraitMenuLayout::Place;
using SettingsWidgets::CreateCaption;

constexpr float OpenDuration = 0.18f, CloseDuration = 0.14f;
constexpr float RelayoutDistance = 0.5f; // canvas units

// Phone layout units.
constexpr Placement ClosePlace{Align::TopLeft, {48, 48}, {12, -8}};
constexpr Placement TitlePlace{Align::TopLeft, {294, 40}, {72, -12}};
constexpr Placement HintPlace{Align::BottomLeft, {342, 24}, {24, 12}};
// The top inset clears the close button, which ends at 8 + 48 = 56, and the bottom one the hint,
// which reaches up to 12 + 24 = 36.
constexpr Insets ScrollInsets{.bottom = 44, .top = 72};
constexpr float ScrollStep = 24;
constexpr float TitleFontSize = 28, ArrowFontSize = 26, NoteFontSize = 13;

constexpr float CardLeft = 24, CardWidth = 342;
constexpr float TopMargin = 16, BottomMargin = 20, SectionGap = 24;
constexpr float HeadingHeight = 20, HeadingToCard = 28;
constexpr float SwitchRowHeight = 64;
// Below the frame-rate buttons, while diagnostics are available.
constexpr float DiagnosticsRoom = 80, DiagnosticsTop = 172, DiagnosticsLeft = 16, DiagnosticsFontSize = 16;
// The button ends at 172 + 48 = 220 in a card that grows from 160 to 160 + 80 = 240.
constexpr Vec2 DiagnosticsSize{310, 48};

Label& CreateNote(Widgets::Parent parent, std::string name, Vec2 alignment) {
    Label& note = CreateCaption(parent, std::move(name));
    note.color = Palette::PaperMuted;
    note.style.alignment = alignment;
    return note;
}

} // namespace

PhoneSettingsView::PhoneSettingsView(UiRect& emptyPanel) : panel(emptyPanel) {
    panel->Object().GetInParents<Canvas>()->cameraSpace = false;
    panel->Stretch().Add<Image>(Palette::Backdrop);
    BuildFrame();
    BuildCards();
}

void PhoneSettingsView::BuildFrame() {
    safeArea = Widgets::CreateSafeArea(*panel, "MobileSettingsSafeArea");

    UiRect& viewport = Widgets::CreateBackdrop(*safeArea, "MobileSettingsScroll", Color::Clear).Layout();
    viewport.Add<RectMask>();
    scroll = viewport.Add<ScrollView>();
    scroll->content = Widgets::CreateRect(viewport, "MobileSettingsContent", {.anchor = Align::Top})
                          .SetAnchors(Align::TopLeft, Align::TopRight);

    saveHint = CreateNote(*safeArea, "MobileSettingsSaveHint", Align::Center);
    title = CreateCaption(*safeArea, "Title");
    title->style.alignment = Align::Left;

    closeButton = PhoneSettings::CreateBareButton(*safeArea, "CloseButton");
    Widgets::LabelOf(*closeButton).text = "←";
    closeButton->clicked.Connect(*this, [this] { closeClicked.Emit(); });
}

void PhoneSettingsView::BuildCards() {
    using namespace PhoneSettings;
    using namespace SettingsCatalog;

    // Row positions and card height go together: the haptics switch, centred at 232, ends at 256
    // in a card of 268.
    AddSection("Audio", "settings.section.audio", 268);
    AddRow<VolumeRow>(Music, 16.0f);
    AddRow<VolumeRow>(Sfx, 120.0f);
    AddRow<SwitchRow>(Haptics, 232.0f);

    AddSection("Visual", "settings.section.graphics", 232);
    AddRow<SwitchRow>(Filter, 32.0f);
    AddRow<SwitchRow>(Bloom, 96.0f);
    AddRow<ChoiceRow>(Quality, ChoiceRow::Look{.captionTop = 145, .buttonsTop = 178, .buttonHeight = 44});

    const bool debug = Core::RuntimeDebugPolicy::Enabled();
    // The debug row takes the first 64 units of the card, so everything below it and the card's
    // height move by `drop`: the height becomes 224 and the diagnostics button starts at 236.
    const float drop = debug ? SwitchRowHeight : 0;
    AddSection("Performance", "settings.section.performance", 160 + drop);
    if (debug) AddRow<SwitchRow>(ShowFps, 32.0f);
    AddRow<ChoiceRow>(
        FrameRate,
        ChoiceRow::Look{.captionTop = 10 + drop, .buttonsTop = 44 + drop, .buttonHeight = 48, .framesChoice = true});
    diagnosticsButton = SettingsWidgets::CreateButton(*sections.back().card, "SendDiagnosticsButton");
    diagnosticsTop = DiagnosticsTop + drop;
    // A phone has no keyboard to rebind, so it has no rebinding rows.
}

void PhoneSettingsView::AddSection(std::string_view name, const char* headingKey, float height) {
    UiRect& card = PhoneSettings::CreateSurface(*scroll->content, fmt::format("Mobile{}Card", name)).Layout();
    Label& heading = CreateNote(*scroll->content, fmt::format("Mobile{}Heading", name), Align::Left);
    // headingKey is stored as a bare pointer and read again at each Refresh, so it must outlive
    // the view, as a string literal does.
    sections.push_back({headingKey, heading, card, height});
}

void PhoneSettingsView::Refresh() {
    title->text = GameLocalization::Get("settings.title");
    saveHint->text = GameLocalization::Get("settings.autoSave");
    for (const Section& section : sections) section.heading->text = GameLocalization::Get(section.headingKey);
    for (const auto& row : rows) row->Refresh();
}

void PhoneSettingsView::Update() {
    const Vec2 size = safeArea->Size();
    // lastSize changes only with a layout, so small changes add up until they reach half a unit.
    // It starts at -1, -1, which lets the first real size through.
    if (size.x <= 0 || size.y <= 0 || Distance(size, lastSize) < RelayoutDistance) return;
    lastSize = size;
    const float unit = PortraitMenuLayout::Unit(size);
    LayoutFrame(unit);
    LayoutCards(unit);
}

void PhoneSettingsView::LayoutFrame(float unit) {
    PortraitMenuLayout::Button(*closeButton, ClosePlace.anchor, ClosePlace.position, ClosePlace.size, unit);
    Font(Widgets::LabelOf(*closeButton), ArrowFontSize, unit);
    Place(title->Layout(), TitlePlace.anchor, TitlePlace.position, TitlePlace.size, unit);
    Font(*title, TitleFontSize, unit, true);
    Place(saveHint->Layout(), HintPlace.anchor, HintPlace.position, HintPlace.size, unit);
    Font(*saveHint, NoteFontSize, unit);
    scroll->Layout().Stretch(ScrollInsets * unit);
    scroll->unitsPerNotch = ScrollStep * unit;
}

void PhoneSettingsView::LayoutCards(float unit) {
    float top = TopMargin;
    for (const Section& section : sections) {
        const bool holdsDiagnostics =
            diagnosticsButton->Object().Parent() == &section.card->Object() && diagnosticsButton->Object().ActiveSelf();
        const float height = section.height + (holdsDiagnostics ? DiagnosticsRoom : 0);
        Place(section.heading->Layout(), Align::TopLeft, {CardLeft, -top}, {CardWidth, HeadingHeight}, unit);
        Font(*section.heading, NoteFontSize, unit);
        top += HeadingToCard;
        Place(*section.card, Align::TopLeft, {CardLeft, -top}, {CardWidth, height}, unit);
        // Without the debug row and the diagnostics button, the cards start at 44, 364 and 648,
        // and `top` ends at 832.
        top += height + SectionGap;
    }
    for (const auto& row : rows) row->Layout(unit);
    PortraitMenuLayout::Button(*diagnosticsButton, Align::TopLeft, {DiagnosticsLeft, -diagnosticsTop}, DiagnosticsSize,
                               unit);
    Font(Widgets::LabelOf(*diagnosticsButton), DiagnosticsFontSize, unit);

    // The last card has no section after it, so its gap gives way to the bottom margin: 832 - 24 +
    // 20 = 828.
    scroll->content->SetSizeDelta({0, (top - SectionGap + BottomMargin) * unit});
    // Each new layout also scrolls back to the top.
    scroll->SetOffset(0);
}

void PhoneSettingsView::RefitDiagnosticsButton() {
    // No real size is within half a unit of this one, so Update lays out again; while the safe
    // area has no size, it returns and a later Update does it.
    lastSize = {-1, -1};
    Update();
}

void PhoneSettingsView::AnimateOpen() {
    SceneObject& object = panel->Object();
    UiMotion::ShowPanel(object, UiMotion::EnsureCanvasGroup(object), *panel, {}, {}, this, {}, OpenDuration, 1);
    Update();
}

void PhoneSettingsView::AnimateClose(Tween::Callback onClosed) {
    SceneObject& object = panel->Object();
    UiMotion::HidePanel(object, UiMotion::EnsureCanvasGroup(object), *panel, {}, {}, this, std::move(onClosed),
                        CloseDuration, 1);
}

} // namespace Wexmoral::UI
