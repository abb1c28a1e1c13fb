/*
 * Runs a modal dialog that sends a diagnostics report from the settings panel. The first Open
 * builds the dialog under the panel, and later ones reuse it. Open turns off the panel's canvas
 * group and Close turns it on again, so the two must pair up. Texts and button states are not
 * stored here: Refresh pulls them from GameDiagnostics when that reports a change, after a send,
 * and on a timer while the dialog shows.
 */
#include "ui/screens/settings/diagnostics_dialog.h"

#include "core/diagnostics/game_diagnostics.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/portrait_menu_layout.h"
#include "ui/foundation/runtime_ui_platform.h"
#include "ui/screens/settings/settings_view.h"
#include "ui/screens/settings/settings_widgets.h"

namespace Wexmoral::UI {
namespace {

using Core::GameDiagnostics;
using PortraitMenuLayout::Font;
using PortraitMenuLayout::Place;

constexpr Color DialogColor{0.015f, 0.02f, 0.04f, 1};
constexpr float OpenDuration = 0.16f, HiddenScale = 0.98f;
constexpr Vec2 HiddenOffset{0, -12};
constexpr double RefreshInterval = 0.5;
constexpr float RelayoutDistanceSquared = 0.25f; // half a canvas unit

// Layout units: on phones the phone layout unit, on the desktop canvas units.
constexpr float PhoneCardWidth = 342, PhoneMargin = 28, PhoneLongestBody = 420;
constexpr float DesktopMargin = 48, DesktopWidest = 520, DesktopBody = 440;
constexpr float ShortestCard = 300;
// In a card of height h the description runs from 58 to h - 157, the status from h - 145 to h -
// 59, and the buttons take the last 48. At 440 that is 58 to 283, 295 to 381 and 392 to 440.
constexpr float TitleHeight = 40, DescriptionTop = 58, DescriptionRoom = 215, StatusRoom = 145, StatusHeight = 86;
constexpr float ButtonGap = 14, ButtonHeight = 48;

struct Fonts {
    float title, description, status, button;
};
constexpr Fonts PhoneFonts{24, 17, 16, 16}, DesktopFonts{28, 21, 19, 20};
constexpr float DescriptionSmallestShare = 0.6f;

Label& CreateDialogText(UiRect& card, std::string name, Color color) {
    Label& text = Widgets::CreateText(card, std::move(name), "", {}, SettingsWidgets::FontSize,
                                      {.alignment = Align::TopLeft, .color = color});
    text.raycastTarget = false;
    return text;
}

} // namespace

DiagnosticsDialog::DiagnosticsDialog(UiRect& settingsPanel, SettingsView& settingsView, bool onPhone)
    : panel(settingsPanel), view(settingsView), phone(onPhone), openButton(view.diagnosticsButton) {
    openButton->clicked.Connect(*this, [this] { Open(); });
    openButton->Object().SetActive(GameDiagnostics::IsAvailable());
    GameDiagnostics::Changed().Connect(*this, [this] { Refresh(); });
}

bool DiagnosticsDialog::IsVisible() const {
    return dialog && dialog->ActiveSelf();
}

void DiagnosticsDialog::Open() {
    if (!panel->Object().ActiveInHierarchy() || !GameDiagnostics::IsAvailable()) return;
    if (!dialog) Build();
    dialog->SetAsLastSibling(); // over every row
    UiMotion::EnsureCanvasGroup(panel->Object()).interactable = false;
    Fit();
    Refresh();
    UiMotion::ShowPanel(*dialog, *group, *card, {}, HiddenOffset, this, {}, OpenDuration, HiddenScale);
    // Touch needs no selection. With a keyboard or gamepad the focus must start inside the dialog,
    // as the rows behind it are switched off.
    if (RuntimeUiPlatform::UsesTouchUi()) {
        UiEvents::Select(nullptr);
    } else {
        closeButton->Select();
    }
}

void DiagnosticsDialog::Close(bool panelStaysOpen) {
    if (!dialog) return;
    // Ends an opening motion that is still running, which Open started with `this` as its owner.
    UiMotion::Kill(this);
    dialog->SetActive(false);
    UiMotion::EnsureCanvasGroup(panel->Object()).interactable = true;
    if (!panelStaysOpen) return;
    if (RuntimeUiPlatform::UsesTouchUi()) {
        UiEvents::Select(nullptr);
    } else {
        openButton->Select();
    }
}

void DiagnosticsDialog::Build() {
    UiRect& root = Widgets::CreateStretched(*panel, "DiagnosticsDialog");
    root.Add<Image>(DialogColor);
    group = UiMotion::EnsureCanvasGroup(root.Object());
    group->ignoreParentGroups = true; // usable while the panel under it is not
    dialog = root.Object();

    // Fit and Update measure the card's parent, so on a phone they see the safe area and on the
    // desktop the whole root.
    UiRect& cardParent = phone ? Widgets::CreateSafeArea(root, "DiagnosticsSafeArea") : root;
    card = Widgets::CreateRect(cardParent, "DiagnosticsCard", {});
    title = CreateDialogText(*card, "DiagnosticsTitle", Palette::Paper);
    title->style.alignment = Align::Center;
    description = CreateDialogText(*card, "DiagnosticsDescription", Palette::PaperMuted);
    status = CreateDialogText(*card, "DiagnosticsStatus", Palette::Accent);
    for (Label* wrapped : {description.Get(), status.Get()}) {
        wrapped->style.wrap = true;
        // Markup characters in the text, such as in a report id, are shown as they are.
        wrapped->style.richText = false;
    }

    sendButton = SettingsWidgets::CreateButton(*card, "ConfirmSendDiagnostics", {}, ButtonTheme::Primary);
    sendButton->clicked.Connect(*this, [this] { Send(); });
    closeButton = SettingsWidgets::CreateButton(*card, "CloseDiagnostics", {}, ButtonTheme::Secondary);
    closeButton->clicked.Connect(*this, [this] { Close(true); });
    // Comes after both buttons are made, as it looks for them under the card.
    UiMotion::EnhanceButtonsIn(card->Object());
    dialog->SetActive(false);
}

void DiagnosticsDialog::Fit() {
    if (!card) return;
    const Vec2 size = card->Object().Parent()->Get<UiRect>()->Size();
    // A parent that is not laid out yet has no size. Leaving `lastSize` untouched makes Update try
    // again.
    if (size.x <= 0 || size.y <= 0) return;
    lastSize = size;

    const float unit = phone ? PortraitMenuLayout::Unit(size) : 1;
    const float width = phone ? PhoneCardWidth : std::min(size.x - DesktopMargin, DesktopWidest);
    // On a phone the height is turned into layout units first: 400 gives 400 - 28 = 372, 600 is
    // capped at 420, and 310 gives 282, which the next line raises to 300.
    const float body = phone ? std::min(size.y / unit - PhoneMargin, PhoneLongestBody) : DesktopBody;
    const float height = std::max(body, ShortestCard);
    const Fonts& fonts = phone ? PhoneFonts : DesktopFonts;
    card->Place(Align::Center, {}, Vec2{width, height} * unit);

    Place(title->Layout(), Align::TopLeft, {0, 0}, {width, TitleHeight}, unit);
    Place(description->Layout(), Align::TopLeft, {0, -DescriptionTop}, {width, height - DescriptionRoom}, unit);
    Place(status->Layout(), Align::TopLeft, {0, StatusRoom - height}, {width, StatusHeight}, unit);
    // At a width of 520 both buttons are 253 wide. The second starts at (520 + 14) / 2 = 267,
    // after the gap, and ends at 520.
    const float buttonWidth = (width - ButtonGap) / 2;
    PortraitMenuLayout::Button(*closeButton, Align::BottomLeft, {0, 0}, {buttonWidth, ButtonHeight}, unit);
    PortraitMenuLayout::Button(*sendButton, Align::BottomLeft, {(width + ButtonGap) / 2, 0},
                               {buttonWidth, ButtonHeight}, unit);

    Font(*title, fonts.title, unit, true);
    Font(*description, fonts.description, unit);
    // The shortest card leaves the explanation 85 units: at four fifths of its size it would run into the status.
    description->style.minSize = DescriptionSmallestShare * description->style.size;
    Font(*status, fonts.status, unit);
    Font(Widgets::LabelOf(*closeButton), fonts.button, unit);
    Font(Widgets::LabelOf(*sendButton), fonts.button, unit);
    for (Label* wrapped : {description.Get(), status.Get()}) wrapped->style.wrap = true;
}

void DiagnosticsDialog::Update() {
    if (!IsVisible()) return;
    const Vec2 size = card->Object().Parent()->Get<UiRect>()->Size();
    const Vec2 moved = size - lastSize;
    if (moved.x * moved.x + moved.y * moved.y > RelayoutDistanceSquared) Fit();
    // `nextRefresh` starts at 0, so the first visible frame refreshes at once. Polling keeps the
    // countdown moving, and unscaled time keeps it going while the game is paused.
    if (Time::UnscaledNow() >= nextRefresh) {
        nextRefresh = Time::UnscaledNow() + RefreshInterval;
        Refresh();
    }
}

void DiagnosticsDialog::Refresh() {
    // Refits the view only when the button appears or vanishes. This part runs even before the
    // dialog is built.
    if (openButton->Object().ActiveSelf() != GameDiagnostics::IsAvailable()) {
        openButton->Object().SetActive(GameDiagnostics::IsAvailable());
        view.RefitDiagnosticsButton();
    }
    Widgets::LabelOf(*openButton).text = GameLocalization::Get("diagnostics.open");
    if (!dialog) return;

    title->text = GameLocalization::Get("diagnostics.title");
    description->text = GameLocalization::Get("diagnostics.description");
    Widgets::LabelOf(*closeButton).text = GameLocalization::Get("settings.close");
    Widgets::LabelOf(*sendButton).text = GameLocalization::Get("diagnostics.send");
    // Off during an upload and until the wait reaches 0, which the timed Refresh notices.
    sendButton->interactable = !GameDiagnostics::IsUploading() && GameDiagnostics::RetryAfterSeconds() <= 0;
    status->text = StatusText();
}

// With 30 seconds to wait, success and failure get the cooldown as a second line, while the
// Cooldown status shows it alone. Once the wait is 0 that status reads as ready, even if it has
// not changed yet. An upload in progress shows no wait.
std::string DiagnosticsDialog::StatusText() const {
    using enum Core::DiagnosticUploadStatus;
    const int wait = GameDiagnostics::RetryAfterSeconds();
    const std::string cooldown = wait > 0 ? "\n" + GameLocalization::Format("diagnostics.cooldown", wait) : "";
    switch (GameDiagnostics::Status()) {
        case Uploading: return GameLocalization::Get("diagnostics.uploading");
        case Success:
            return GameLocalization::Format("diagnostics.success", GameDiagnostics::LastReportId()) + cooldown;
        case Failed: return GameLocalization::Get("diagnostics.failed") + cooldown;
        case Cooldown:
            return wait > 0 ? GameLocalization::Format("diagnostics.cooldown", wait)
                            : GameLocalization::Get("diagnostics.ready");
        case Idle: break;
    }
    return GameLocalization::Get("diagnostics.ready");
}

void DiagnosticsDialog::Send() {
    GameDiagnostics::BeginUpload(); // the status it reports arrives through `Changed`
    // Shows the button's new state at once, without waiting for `Changed`.
    Refresh();
}

} // namespace Wexmoral::UI
