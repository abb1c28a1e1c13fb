#include "ui/screens/settings/desktop_settings_view.h"

#include "core/build_switches.h"
#include "core/diagnostics/game_diagnostics.h"
#include "core/settings/scopes.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/game_localization.h"

namespace Wexmoral::UI {
namespace {

constexpr Vec2 PanelSize{620, 910};
/// With the keyboard rows, the settings move left to make room for them on the right.
constexpr float WidePanelWidth = 1060, SettingsColumnX = -215, KeyboardColumnX = 315;
constexpr Vec2 KeyboardColumnSize{380, 910};
constexpr float KeyboardRevealDelay = 0.08f;
constexpr float LeastMargin = 12;
constexpr Placement TitlePlace{.size{360, 46}, .position{0, 400}};
constexpr Placement ClosePlace{.size{200, 48}, .position{0, -385}};
constexpr Placement DiagnosticsPlace{.size{330, 44}, .position{0, -330}};
constexpr float TitleFontSize = 30;

struct Slide {
    Vec2 offset;
    float duration;
    float scale = 1;
};
constexpr Slide Opening{{0, -52}, 0.24f, 0.96f}, Closing{{0, -42}, 0.17f, 0.98f}, TitleReveal{{0, -12}, 0.2f};

} // namespace

DesktopSettingsView::DesktopSettingsView(UiRect& emptyPanel) : panel(emptyPanel) {
    using namespace DesktopSettings;
    using namespace SettingsCatalog;
    using enum SwitchRow::Feedback;

    panel->Place({}, PanelSize);
    UiMotion::ApplySurfaceTheme(panel->Add<Image>());
    title = Widgets::CreateText(*panel, "Title", "", TitlePlace, TitleFontSize, {.bold = true});
    rowParent = panel;
    if (Core::buildSwitches.keyRebinding) BuildKeyboardColumn();

    // Each with the delay of its entrance, and its height.
    AddRow<VolumeRow>(0.025f, Music, 325.0f);
    AddRow<VolumeRow>(0.045f, Sfx, 265.0f);
    AddRow<SwitchRow>(0.06f, Filter, 195.0f, Animated);
    AddRow<SwitchRow>(0.075f, Bloom, 135.0f, Animated);
    AddRow<ChoiceRow>(0.09f, Quality, 75.0f);
    if (Core::RuntimeDebugPolicy::Enabled()) AddRow<SwitchRow>(0.105f, ShowFps, 15.0f, Quiet);
    AddRow<ChoiceRow>(0.12f, FrameRate, -45.0f);
    AddRow<DisplayRows>(0.07f, -115.0f);

    diagnosticsButton = SettingsWidgets::CreateButton(*rowParent, "SendDiagnosticsButton", DiagnosticsPlace);
    // Apply, diagnostics and close stack in one column, under the rows.
    closeButton = SettingsWidgets::CreateButton(*rowParent, "CloseButton", ClosePlace, ButtonTheme::Primary);
    closeButton->clicked.Connect(*this, [this] { closeClicked.Emit(); });
    ConfigureNavigation();
}

void DesktopSettingsView::BuildKeyboardColumn() {
    panel->SetSizeDelta({WidePanelWidth, PanelSize.y});
    rowParent = Widgets::CreateRect(*panel, "SettingsColumn", {.size = PanelSize, .position{SettingsColumnX, 0}});
    CreateRebinding(
        Widgets::CreateRect(*panel, "KeyboardColumn", {.size = KeyboardColumnSize, .position{KeyboardColumnX, 0}}));
    rebinding->PlaceOnDesktop();
}

/// The home page stays live under the panel, so a search by geometry would take the focus to its hidden buttons.
void DesktopSettingsView::ConfigureNavigation() {
    std::vector<std::vector<Selectable*>> lines;
    for (const Entry& entry : rows) entry.row->AppendFocusLines(lines);
    if (Core::GameDiagnostics::IsAvailable()) lines.push_back({diagnosticsButton});
    lines.push_back({closeButton});
    // The keyboard column comes after the one that ends with closing.
    if (rebinding) rebinding->AppendFocusLines(lines);
    firstControl = lines.front().front();

    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (Selectable* control : lines[i]) {
            control->navigation = {.mode = Navigation::Mode::Explicit,
                                   .up = i > 0 ? lines[i - 1].front() : nullptr,
                                   .down = i + 1 < lines.size() ? lines[i + 1].front() : nullptr,
                                   .left = lines[i].front(),
                                   .right = lines[i].back()};
        }
    }
}

void DesktopSettingsView::Refresh() {
    title->text = GameLocalization::Get("settings.title");
    for (const Entry& entry : rows) entry.row->Refresh();
    if (rebinding) rebinding->Refresh();
    Widgets::LabelOf(*closeButton).text = GameLocalization::Get("settings.close");
}

/// A very wide screen is lower than the panel. The frame shrinks, since the panel's own scale is animated.
void DesktopSettingsView::FitScreenHeight() const {
    SceneObject& frame = *panel->Object().Parent();
    frame.SetLocalScale(std::min(1.0f, frame.Get<UiRect>()->Size().y / (PanelSize.y + 2 * LeastMargin)));
}

void DesktopSettingsView::Update() {
    FitScreenHeight();
    // The panel opens with nothing selected. Without this a gamepad could neither use it nor leave it.
    if (!UiEvents::Selected() && UiEvents::MovePerformed()) firstControl->Select();
}

void DesktopSettingsView::AnimateOpen() {
    SceneObject& object = panel->Object();
    UiMotion::ShowPanel(object, UiMotion::EnsureCanvasGroup(object), *panel, {}, Opening.offset, this, {},
                        Opening.duration, Opening.scale);
    UiMotion::Reveal(title->Layout(), 0, TitleReveal.offset, TitleReveal.duration);
    for (const Entry& entry : rows) entry.row->Reveal(entry.revealDelay);
    if (rebinding) rebinding->Reveal(KeyboardRevealDelay);
    DesktopSettings::RevealFooterButton(*closeButton);
}

void DesktopSettingsView::AnimateClose(Tween::Callback onClosed) {
    SceneObject& object = panel->Object();
    UiMotion::HidePanel(object, UiMotion::EnsureCanvasGroup(object), *panel, {}, Closing.offset, this,
                        std::move(onClosed), Closing.duration, Closing.scale);
}

} // namespace Wexmoral::UI
