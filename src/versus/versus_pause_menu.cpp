/*
 * Runs the pause button and pause card of a versus match. Opening and closing go through SetOpen,
 * which keeps the gameplay pause, the owner's callback and the button's visibility in step with
 * the open flag. Restarting and returning to the menu share LeaveFor, which lifts the pause before
 * it loads a scene and restores it if the load fails.
 */
#include "versus/versus_pause_menu.h"

#include "core/session/game_config.h"
#include "core/startup/scene_router.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "feel/time/gameplay_time_controller.h"
#include "feel/time/slow_motion.h"
#include "ui/foundation/battle_hud_layout.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/post_processed_canvas_utility.h"
#include "ui/foundation/widgets.h"
#include "ui/screens/pause/pause_card.h"

namespace Wexmoral::TwoD {
namespace {

using namespace UI;

constexpr int SortingOrder = 90;

constexpr PauseCard::Layout CardLayout{
    .cardSize{520, 550},
    .title{Align::Top, {420, 70}, {0, -40}},
    .rows{{{{320, 66}, {0, -125}, 23},
           {{320, 66}, {0, -215}, 22},
           {{320, 66}, {0, -305}, 22},
           {{320, 66}, {0, -395}, 22}}},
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
    card = Widgets::CreateStretched(canvas, "PauseOverlay").Add<PauseCard>();
    card->Build(
        "Panel",
        {std::bind_front(&VersusPauseMenu2D::Close, this), std::bind_front(&VersusPauseMenu2D::RestartMatch, this),
         std::bind_front(&VersusPauseMenu2D::ReturnToMainMenu, this)},
        Object());

    // Also does the first layout, so it needs the button, the safe area and the card to exist.
    RefreshLanguage();
    GameLocalization::LanguageChanged().Connect(*this, [this] { RefreshLanguage(); });
    safeArea->resized.Connect(*this, [this] { RefreshLayout(); });
    UiMotion::PlayButtonIntro(*pauseButton, 0.04f, {14, 0}, 0.2f);
}

void VersusPauseMenu2D::RefreshLanguage() {
    Widgets::LabelOf(*pauseButton).text = GameLocalization::Get("campaign.pause");
    card->RefreshText({"versus.restart", "common.mainMenu"});
    RefreshLayout();
}

void VersusPauseMenu2D::RefreshLayout() {
    const bool portrait = Screen::IsPortrait();
    if (portrait)
        BattleHudLayout2D::ApplyTopButton(*pauseButton, *safeArea, 0);
    else
        BattleHudLayout2D::RestoreDesktopButton(*pauseButton, {120, 44}, {-20, -20}, 18);
    card->ApplyLayout(portrait, *safeArea, CardLayout);
}

void VersusPauseMenu2D::OnUpdate() {
    if (Input::Pressed(Key::Escape)) HandleEscape();
}

void VersusPauseMenu2D::OnDisable() {
    // Going through SetOpen lifts the gameplay pause and tells the owner, which hiding the card
    // alone would not do.
    if (open) SetOpen(false);
    card->HideImmediate();
}

bool VersusPauseMenu2D::AcceptsChoice() const {
    // While the settings lie over the card, its own choices are refused.
    return open && !card->SettingsVisible();
}

void VersusPauseMenu2D::HandleEscape() {
    // Escape first steps back within the settings, and only a press they do not use opens or
    // closes the menu.
    if (card->TryHandleSettingsBack()) return;
    open ? Close() : Open();
}

void VersusPauseMenu2D::SetOpen(bool value) {
    open = value;
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::PauseMenu, open);
    pauseChanged(open);
    pauseButton->Object().SetActive(!open);
}

void VersusPauseMenu2D::Open() {
    // The owner can refuse the pause, but only the opening asks it; closing does not.
    if (open || !canPause()) return;
    // Has to precede SetOpen, which pauses the time.
    GameplayTimeController2D::ObservePlayableScale();
    SetOpen(true);
    card->Show();
}

void VersusPauseMenu2D::Close() {
    if (!AcceptsChoice()) return;
    SetOpen(false);
    card->Hide();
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
    card->HoldStill();
    // Set directly and not through SetOpen, so the pause button stays hidden while the scene
    // loads. From here on AcceptsChoice is false, and a second press cannot start another load.
    open = false;
    SlowMotion2D::ResetToNormal();
    // Time runs normally again before the load, so the pause and any slow motion do not carry over
    // into the next scene.
    GameplayTimeController2D::ForceNormal();
    pauseChanged(false);
    // If the scene cannot be loaded, the menu opens again and takes input.
    Core::SceneRouter::Load(sceneName, [menu = Ref(this)] {
        // The menu may have been destroyed by the time the load reports its failure.
        if (!menu) return;
        // Pauses the game and informs the owner again, undoing what was lifted before the load.
        menu->SetOpen(true);
        menu->card->Show();
    });
}

} // namespace Wexmoral::TwoD
