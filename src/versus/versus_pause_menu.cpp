#include "versus/versus_pause_menu.h"

#include "core/session/game_config.h"
#include "core/startup/scene_router.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_events.h"
#include "feel/time/gameplay_time_controller.h"
#include "feel/time/slow_motion.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/portrait_menu_layout.h"
#include "ui/foundation/post_processed_canvas_utility.h"
#include "ui/foundation/widgets.h"
#include "ui/screens/settings/settings_menu.h"
#include "versus/battle_hud_layout.h"

namespace Wexmoral::TwoD {
namespace {

using namespace UI;

constexpr int SortingOrder = 90;

struct Entry {
    const char* name;
    const char* textKey;
    void (VersusPauseMenu2D::*action)();
    float fontSize;
    float introDelay;
    float introDuration;
    ButtonTheme theme = ButtonTheme::Secondary;
};

constexpr Entry Entries[] = {
    {"Continue", "campaign.continue", &VersusPauseMenu2D::Close, 23, 0.025f, 0.15f, ButtonTheme::Primary},
    {"Settings", "menu.settings", &VersusPauseMenu2D::OpenSettings, 22, 0.045f, 0.14f},
    {"Restart", "versus.restart", &VersusPauseMenu2D::RestartMatch, 22, 0.065f, 0.14f},
    {"MainMenu", "common.mainMenu", &VersusPauseMenu2D::ReturnToMainMenu, 22, 0.085f, 0.13f},
};

} // namespace

void VersusPauseMenu2D::OnCreate() {
    Canvas& canvas = Widgets::CreateScreenCanvas("VersusPauseCanvas", SortingOrder, &Object());
    PostProcessedCanvasUtility::Configure(canvas);
    safeArea = Widgets::CreateSafeArea(canvas);

    pauseButton = Widgets::CreateButton(*safeArea, "PauseButton", {}, {}, 18);
    // Space, Enter and the south button fire guns, and would press it too if it held the focus.
    pauseButton->navigation.mode = Navigation::Mode::None;
    pauseButton->clicked.Connect(*this, [this] { Open(); });
    BuildPanel();

    RefreshLanguage();
    GameLocalization::LanguageChanged().Connect(*this, [this] { RefreshLanguage(); });
    safeArea->resized.Connect(*this, [this] { RefreshLayout(); });
    UiMotion::PlayButtonIntro(*pauseButton, 0.04f, {14, 0}, 0.2f);
}

void VersusPauseMenu2D::BuildPanel() {
    overlay = Widgets::CreateBackdrop(*safeArea->Object().Parent(), "PauseOverlay", Palette::Overlay)
                  .Object()
                  .Add<CanvasGroup>();
    panel = Widgets::CreatePanel(*overlay, "Panel", {}).Layout();
    accent = Widgets::CreateImage(*panel, "Accent", {}, Palette::Accent).Layout();
    title = Widgets::CreateText(*panel, "Title", {}, {}, 34, {.bold = true});
    for (int i = 0; const Entry& entry : Entries) {
        Button& button = Widgets::CreateButton(*panel, entry.name, {}, {}, entry.fontSize, entry.theme);
        button.clicked.Connect(*this, std::bind_front(entry.action, this));
        buttons[i++] = button;
    }
    overlay->Object().SetActive(false);
}

void VersusPauseMenu2D::RefreshLanguage() {
    Widgets::LabelOf(*pauseButton).text = GameLocalization::Get("campaign.pause");
    title->text = GameLocalization::Get("campaign.paused");
    for (int i = 0; i < ButtonCount; ++i)
        Widgets::LabelOf(*buttons[i]).text = GameLocalization::Get(Entries[i].textKey);
    RefreshLayout();
}

void VersusPauseMenu2D::RefreshLayout() {
    if (Screen::Width() >= Screen::Height()) return ApplyDesktopLayout();
    BattleHudLayout2D::ApplyTopButton(*pauseButton, *safeArea, 0);
    BattleHudLayout2D::ApplyPausePanel(*safeArea, *panel, *accent, *title,
                                       std::vector<Button*>(buttons.begin(), buttons.end()));
}

void VersusPauseMenu2D::ApplyDesktopLayout() {
    constexpr float FirstButtonY = 117;
    constexpr float ButtonStep = 90;
    BattleHudLayout2D::RestoreDesktopButton(*pauseButton, {120, 44}, {-20, -20}, 18);
    panel->SetSizeDelta({520, 550});
    PortraitMenuLayout::Place(*accent, Align::Center, {0, 272}, {520, 5}, 1);
    PortraitMenuLayout::Place(title->Layout(), Align::Top, {0, -40}, {420, 70}, 1);
    BattleHudLayout2D::RestoreDesktopFont(*title, 34);
    for (int i = 0; i < ButtonCount; ++i) {
        PortraitMenuLayout::Button(*buttons[i], Align::Center, {0, FirstButtonY - ButtonStep * i}, {320, 66}, 1);
        BattleHudLayout2D::RestoreDesktopFont(Widgets::LabelOf(*buttons[i]), Entries[i].fontSize);
    }
}

void VersusPauseMenu2D::OnUpdate() {
    RefreshFocus();
    if (Input::Pressed(Key::Escape)) HandleEscape();
}

void VersusPauseMenu2D::OnDisable() {
    if (settings) settings->HideImmediate();
    if (open) SetOpen(false);
    ResetMotion();
    overlay->Object().SetActive(false);
}

bool VersusPauseMenu2D::IsSettingsVisible() const {
    return settings && settings->IsVisible();
}

void VersusPauseMenu2D::RefreshFocus() {
    const bool settingsVisible = IsSettingsVisible();
    const bool settingsJustClosed = std::exchange(settingsWereVisible, settingsVisible) && !settingsVisible;
    if (!open) return;
    overlay->interactable = !settingsVisible;
    // Nothing has the focus until a player asks for it, or one who was still firing would close the menu again.
    const bool focusWanted = !settingsVisible && !UiEvents::Selected() && UiEvents::MovePerformed();
    if (settingsJustClosed || focusWanted) buttons.front()->Select();
}

void VersusPauseMenu2D::HandleEscape() {
    if (settings && settings->TryHandleBack()) return;
    open ? Close() : Open();
}

void VersusPauseMenu2D::SetOpen(bool value) {
    open = value;
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::PauseMenu, open);
    pauseChanged(open);
    pauseButton->Object().SetActive(!open);
}

void VersusPauseMenu2D::Open() {
    if (open || !canPause()) return;
    GameplayTimeController2D::ObservePlayableScale();
    SetOpen(true);
    PlayEntrance();
}

void VersusPauseMenu2D::PlayEntrance() {
    UiMotion::ShowPanel(overlay->Object(), *overlay, *panel, {}, {0, -22}, this, {}, 0.18f, 0.975f);
    UiMotion::DrawRule(*accent, 0, 0.2f);
    UiMotion::Reveal(title->Layout(), 0, {0, -12}, 0.18f);
    for (int i = 0; i < ButtonCount; ++i)
        UiMotion::PlayButtonIntro(*buttons[i], Entries[i].introDelay, {0, -14}, Entries[i].introDuration);
}

void VersusPauseMenu2D::Close() {
    if (!AcceptsChoice()) return;
    SetOpen(false);
    UiMotion::HidePanel(overlay->Object(), *overlay, *panel, {}, {0, -18}, this, {}, 0.13f, 0.985f);
    overlay->blocksRaycasts = false;
}

void VersusPauseMenu2D::OpenSettings() {
    if (!AcceptsChoice()) return;
    if (!settings) settings = SettingsMenu::CreateRuntime(Object());
    UiEvents::Select(nullptr);
    settings->Toggle();
    RefreshFocus();
    if (const Slider* first = settings->Object().GetInChildren<Slider>()) first->Select();
}

void VersusPauseMenu2D::RestartMatch() {
    if (AcceptsChoice()) LeaveFor(Core::ArenaSceneName);
}

void VersusPauseMenu2D::ReturnToMainMenu() {
    if (!AcceptsChoice()) return;
    Core::GameConfig::SetOpenCampaignLevelSelectOnMenu(false);
    LeaveFor(Core::MainMenuSceneName);
}

void VersusPauseMenu2D::LeaveFor(const char* sceneName) {
    ResetMotion();
    open = false;
    SlowMotion2D::ResetToNormal();
    GameplayTimeController2D::ForceNormal();
    pauseChanged(false);
    Core::SceneRouter::Load(sceneName, [menu = Ref(this)] {
        if (menu) menu->SetOpen(true);
    });
}

void VersusPauseMenu2D::ResetMotion() {
    UiMotion::Kill(this);
    for (UiRect* rect : panel->Object().GetAllInChildren<UiRect>(Search::IncludeInactive)) {
        UiMotion::CancelContentMotion(*rect);
        UiMotion::Kill(rect, true);
    }
    panel->SetAnchoredPosition({}).Object().SetLocalScale(1);
    overlay->alpha = 1;
    overlay->SetInput(open);
}

} // namespace Wexmoral::TwoD
