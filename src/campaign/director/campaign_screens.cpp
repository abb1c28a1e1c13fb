/*
 * Puts up the canvas that lies over the arena and turns the run's state into what the player reads
 * there. Button presses go out through callbacks to the run's other collaborators, and the HUD and
 * prompt are worded from the run's state at the moment of the call. `Build` has to come first,
 * since the canvas UI and the prompt are null until then.
 */
#include "campaign/director/campaign_screens.h"

#include "arena/maps/arena_map_manager.h"
#include "campaign/director/campaign_run.h"
#include "campaign/screens/campaign_result_presentation.h"
#include "campaign/screens/campaign_runtime_ui.h"
#include "combat/debug/game_feel_debug.h"
#include "engine/ui/label.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/post_processed_canvas_utility.h"
#include "ui/foundation/runtime_ui_platform.h"
#include "ui/foundation/widgets.h"

namespace Wexmoral::TwoD {
namespace {

namespace Localization = UI::GameLocalization;

constexpr int CanvasSortingOrder = 80;

constexpr float StartPromptDelay = 0.18f;
constexpr float TutorialPromptFontSize = 52;
constexpr Vec2 TutorialPromptSize{1180, 200};

constexpr float LoadoutButtonFontSize = 20;
constexpr float LoadoutButtonIntroDelay = 0.08f;
constexpr Vec2 LoadoutButtonIntroOffset{18, 0};
constexpr float LoadoutButtonIntroDuration = 0.3f;

// The wording follows the platform and language at the time of the call, so text already on screen
// has to be fetched again after a change of language.
std::string TextForPlatform(std::string_view touchKey, std::string_view keyboardKey) {
    return Localization::Get(UI::RuntimeUiPlatform::UsesTouchUi() ? touchKey : keyboardKey);
}

std::string RetryText() {
    return TextForPlatform("campaign.result.retryTouch", "campaign.result.retryKeyboard");
}

} // namespace

// `CampaignRun` constructs this member before its other collaborators, so the constructor may keep
// the reference but must not call into them through it.
CampaignScreens::CampaignScreens(CampaignRun& owner) : run(owner) {}
CampaignScreens::~CampaignScreens() = default;

CampaignRuntimeUi2D& CampaignScreens::Ui() const {
    return *ui;
}

Ref<Component> CampaignScreens::Director() const {
    return run.director;
}

void CampaignScreens::Build() {
    prompt = std::make_unique<CampaignResultPresentation2D>(*run.stage.messageText);
    HidePrompt();

    Canvas& canvas = UI::Widgets::CreateScreenCanvas("CampaignLoadoutCanvas", CanvasSortingOrder);
    UI::PostProcessedCanvasUtility::Configure(canvas);
    ui = canvas.Object().Add<CampaignRuntimeUi2D>();
    ui->Initialize({.pause = Callback(run.pause, &PauseFlow::OpenPauseMenu),
                    .resume = Callback(run.pause, &PauseFlow::ResumeFromPause),
                    .restart = Callback(run.pause, &PauseFlow::RestartFromPause),
                    .mainMenu = Callback(run.exit, &SceneExit::ReturnToMainMenu),
                    .resultPrimary = Callback(run.result, &ResultFlow::HandleResultPrimary),
                    .resultLoadout = Callback(run.loadout, &LoadoutFlow::OpenFromResult),
                    .resultSelect = Callback(run.result, &ResultFlow::HandleResultSecondary)},
                   &run.director.Object());
    ui->SetRoguelikeMode(run.IsRoguelike());
    // A roguelike run gets the picker in place of the loadout button, and `loadoutButton` stays
    // null for it.
    if (run.IsRoguelike()) {
        run.roguelike.CreatePicker(ui->SafeAreaRoot());
    } else {
        CreateLoadoutButton();
    }
    run.transition.Curtain().Build(canvas.Object());
    Localization::LanguageChanged().Connect(run.director, [this] { RefreshExternalUiLabels(); });
}

void CampaignScreens::CreateLoadoutButton() {
    // The HUD labels and places it for each layout.
    loadoutButton =
        UI::Widgets::CreateButton(ui->SafeAreaRoot(), "CampaignLoadoutButton", "", {}, LoadoutButtonFontSize);
    ui->RegisterLoadoutButton(*loadoutButton);
    loadoutButton->clicked.Connect(run.director, [this] { run.loadout.OpenInLevel(); });
}

// Words the screen again after a change of language. One prompt serves several states, so the
// first match wins: a result awaiting input, then an eliminated spectator, then the start gate.
// The start prompt stays away while the loadout or the pause card is open.
void CampaignScreens::RefreshExternalUiLabels() {
    // A scene that is going may have no level to word: a map that failed to build leaves it so.
    if (run.IsLeaving()) return;
    ui->RefreshTopControls();
    // A roguelike run's status line is worded here.
    UpdateHud();
    if (run.result.IsAwaitingInput()) {
        run.result.ShowPrompt(false);
    } else if (run.spectator.IsEliminated()) {
        run.spectator.OfferRetry();
    } else if (run.startGate.IsWaiting() && !run.loadout.IsOpen() && !ui->PauseVisible()) {
        run.startGate.ShowStartPrompt();
    }
}

void CampaignScreens::ResetForLevel() {
    HideCards();
    HidePrompt();
    // This also deactivates the loadout button, so it plays its intro when the level shows it
    // again.
    SetTopActionButtonsVisible(false);
    ui->SetHudVisible(true, false);
    GameFeelDebug2D::SetPresentationVisible(true, false);
}

void CampaignScreens::HideCards() {
    ui->HidePauseImmediate();
    ui->HideResultImmediate();
}

void CampaignScreens::SetTopActionButtonsVisible(bool visible) {
    const bool available = run.loadout.IsAvailable();
    ui->SetCampaignLoadoutAvailable(available);
    ui->SetTopControlsVisible(visible);

    if (!loadoutButton) return;
    SceneObject& button = loadoutButton->Object();
    // Worked out before `SetActive`, which changes the answer. A hidden button that becomes
    // visible and available plays its intro; a second call with the same values finds it active
    // and leaves it still.
    const bool appears = visible && available && !button.ActiveSelf();
    button.SetActive(visible && available);
    if (appears) {
        UI::UiMotion::PlayButtonIntro(*loadoutButton, LoadoutButtonIntroDelay, LoadoutButtonIntroOffset,
                                      LoadoutButtonIntroDuration, true);
    }
}

// Bypasses the availability check and the intro of `SetTopActionButtonsVisible`, and leaves the
// other top controls alone.
void CampaignScreens::SetLoadoutButtonVisible(bool visible) {
    loadoutButton->Object().SetActive(visible);
}

// Needs a loaded level record and a map. An empty objective in the record falls back to the
// general one.
void CampaignScreens::UpdateHud() {
    const std::string& objective = run.loader.Record().objective;
    ui->SetHud(run.loader.CurrentLevel(), run.ShownLevelCount(), run.stage.mapManager->CurrentMapName(),
               objective.empty() ? DefeatAllObjective : objective, run.roguelike.RoguelikeHudStatus());
}

void CampaignScreens::ShowStartPrompt(bool holdTutorial) {
    Label& message = *run.stage.messageText;
    const std::string text = holdTutorial
                                 ? TextForPlatform("campaign.tutorial.holdTouch", "campaign.tutorial.holdKeyboard")
                                 : TextForPlatform("campaign.start.touch", "campaign.start.keyboard");
    // A prompt already on screen is replaced without its entrance, so a change of language does
    // not replay it.
    prompt->Show(text, !message.Object().ActiveSelf(), false, true, StartPromptDelay);
    if (holdTutorial) {
        message.style.size = message.style.maxSize = TutorialPromptFontSize;
        message.Layout().SetSizeDelta(TutorialPromptSize);
    }
}

// Failure takes precedence over the kind of run. On a win, a roguelike run words the prompt by
// platform, while a campaign level has one text for touch and keyboard.
void CampaignScreens::ShowResultPrompt(bool failure, bool animate, bool exiting) {
    const std::string next = run.IsRoguelike()
                                 ? TextForPlatform("campaign.result.continueTouch", "campaign.result.continueKeyboard")
                                 : Localization::Get("campaign.result.clickContinue");
    prompt->Show(failure ? RetryText() : next, animate, exiting);
}

void CampaignScreens::ShowTournamentRetryHint() {
    prompt->ShowSpectatorRetry(RetryText());
}

void CampaignScreens::DismissPrompt() {
    prompt->PlayExit();
}

void CampaignScreens::HidePrompt() {
    // The label is lent by the arena scene and may be gone by now, in which case there is nothing
    // left to hide.
    if (run.stage.messageText) prompt->HideImmediate();
}

} // namespace Wexmoral::TwoD
