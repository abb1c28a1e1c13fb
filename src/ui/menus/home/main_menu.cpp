/*
 * Builds the home page and its overlays when the scene starts, routes the buttons to them, and
 * hands over to the arena. IsMenuInputBlocked is the common gate for opening pages and starting
 * games. The three start methods set the mode and meet in HandOverToArena, whose transitioning
 * flag holds the gate shut unless the load fails. What is in view is worked out afresh in each
 * late update from the state of the overlays, so opening or closing one needs no call back to
 * here.
 */
#include "ui/menus/home/main_menu.h"

#include "core/diagnostics/game_diagnostics.h"
#include "core/progress/campaign_progress_service.h"
#include "core/progress/roguelike_run_config.h"
#include "core/session/game_config.h"
#include "core/session/gameplay_audio_requests.h"
#include "core/settings/scopes.h"
#include "core/startup/scene_names.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "feel/audio/audio_content.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/scene_transition.h"
#include "ui/foundation/text_font_fallback_runtime.h"
#include "ui/menus/home/campaign_debug_console.h"
#include "ui/menus/home/multiplayer_unlock_presentation.h"
#include "ui/menus/language/main_menu_language_selector.h"
#include "ui/menus/selection/main_menu_selection_panels.h"
#include "ui/screens/settings/settings_menu.h"

namespace Wexmoral::UI {

using namespace Core;

void MainMenu::OnStart() {
    GameDiagnostics::EnsureStarted();
    const bool languageConfirmed = GameLocalization::HasConfirmedLanguageSelection();
    // The request is read before the next line clears it, so it counts for one visit to the menu.
    // A portrait preview uses it up without showing anything.
    const bool showUnlock = GameConfig::ShowMultiplayerUnlockOnMainMenu() && !PortraitPreviewScope::Active();
    GameConfig::SetShowMultiplayerUnlockOnMainMenu(false);
    // Before a language is confirmed the menu stays silent. The first launch goes from the
    // language choice straight to the arena.
    if (languageConfirmed) GameplayAudioRequests::RequestMenuMusic();
    TextFontFallbackRuntime::RegisterMultilingualFallback(
        Font::Find(TextFontFallbackRuntime::MultilingualFontAssetResourcePath));

    home = HomePage::Create(*Object().Get<Canvas>());
    // This must exist before the first SetHomePageVisible, which asks IsMenuInputBlocked, and that
    // uses the presentation without a null check. The selection panels come later, which is why
    // they are checked there.
    multiplayerUnlock = Object().Add<MultiplayerUnlockPresentation>(*home);
    SetHomePageVisible(true);
    EnsureOverlays();
    WireHomeButtons();
    EnsureCampaignDebugConsole();
    home->ShowMultiplayerUnlocked(CampaignProgressService::IsLocalMultiplayerUnlocked());
    home->PlayEntryIntros();

    // The presentation takes precedence: returning here leaves the campaign page closed and its
    // return flags untouched.
    if (showUnlock) return multiplayerUnlock->BeginMultiplayerUnlockPreview(true);
    ReopenCampaignPage();
    if (!languageConfirmed)
        firstLaunchFlow = languageSelector->SelectionClosed.Connect([this] { HandleFirstLaunchLanguageConfirmed(); });
}

void MainMenu::EnsureOverlays() {
    selectionPanels = Object().Add<MainMenuSelectionPanels>();
    // Each start method behind these callbacks tests the input block again, so a late call from a
    // panel during a transition does nothing.
    selectionPanels->Initialize({.startCampaign = [this](int level) { StartCampaign(level); },
                                 .startVersus = [this](int playerCount) { StartLocalVersus(playerCount); },
                                 .startRoguelike = [this] { StartRoguelike(); },
                                 .setHomePageVisible = [this](bool visible) { SetHomePageVisible(visible); }},
                                campaignSelectionCatalog);

    languageSelector = Object().Add<MainMenuLanguageSelector>();
    languageSelector->ConfigureAudio(TwoD::AudioContent::FlagClips());
    languageSelector->Initialize();
    EnsureUpdateAnnouncement();
}

void MainMenu::EnsureCampaignDebugConsole() {
    // The result is null without the debug switch, hence the checks in OnUpdate and OnLateUpdate.
    debugConsole = CampaignDebugConsole::EnsureCampaignDebugConsole(
        *this, {.isMenuInputBlocked = [this] { return IsMenuInputBlocked(); },
                .mayQuit = [this] { return !transitioning && home->IsInteractable(); },
                .quitGame = [this] { QuitGame(); },
                .previewMultiplayerUnlock = [this] { multiplayerUnlock->BeginMultiplayerUnlockPreview(false); },
                .showCampaignLevels =
                    [this] {
                        // Set directly and not through BeginLeavingHome, so here the input block
                        // is not consulted.
                        home->homePageReturnSelection = home->campaignButton;
                        selectionPanels->ShowCampaignLevels(true);
                    }});
}

void MainMenu::WireHomeButtons() {
    home->campaignButton->clicked.Connect(*this, [this] {
        if (BeginLeavingHome(*home->campaignButton)) selectionPanels->ShowCampaignLevels(false);
    });
    home->versus2PButton->clicked.Connect(*this, [this] {
        if (BeginLeavingHome(*home->versus2PButton)) selectionPanels->ShowMultiplayerSetup();
    });
    SetupRoguelikeButton();
    home->settingsButton->clicked.Connect(*this, [this] { ToggleSettings(); });
    home->quitButton->clicked.Connect(*this, [this] { QuitGame(); });
}

void MainMenu::SetupRoguelikeButton() {
    // Without the switch the click stays unconnected, and StartRoguelike refuses as well.
    if (!RoguelikeEntryEnabled()) return;
    home->roguelikeButton->clicked.Connect(*this, [this] {
        if (BeginLeavingHome(*home->roguelikeButton)) selectionPanels->StartRoguelikeFromMenu();
    });
}

bool MainMenu::BeginLeavingHome(Button& from) {
    if (IsMenuInputBlocked()) return false;
    home->homePageReturnSelection = from;
    return true;
}

void MainMenu::ReopenCampaignPage() {
    // The latest chapter wins: with the flags for chapters two and three both set, the sequence
    // shown is for 3. Zero means no unlock, and the page then opens only if it was asked for.
    const int unlockedChapter = GameConfig::ShowChapterFourUnlockOnCampaignSelect()    ? 4
                                : GameConfig::ShowChapterThreeUnlockOnCampaignSelect() ? 3
                                : GameConfig::ShowChapterTwoUnlockOnCampaignSelect()   ? 2
                                                                                       : 0;
    if (unlockedChapter == 0 && !GameConfig::OpenCampaignLevelSelectOnMenu()) return;
    // Cleared only after they have been read above, so that the next visit to the menu starts on
    // the home page.
    GameConfig::ClearCampaignReturnFlags();
    selectionPanels->ShowCampaignLevels(true);
    if (unlockedChapter != 0) selectionPanels->ShowChapterUnlockSequence(unlockedChapter);
}

void MainMenu::HandleFirstLaunchLanguageConfirmed() {
    // The selection can close without a confirmed language. The connection then stays and waits
    // for the next closing.
    if (!GameLocalization::HasConfirmedLanguageSelection()) return;
    // From here on, closing the language selection must not start the campaign again.
    firstLaunchFlow.Disconnect();
    GameConfig::SetSelectedCampaignChapter(1);
    GameConfig::RequestFirstCampaignIntro();
    StartCampaign(1);
}

void MainMenu::OnUpdate() {
    const bool consoleShown = debugConsole && debugConsole->IsShown();
    home->UpdateHomeNavigationSelection(!IsSettingsVisible() && !languageSelector->IsSelectionOpen() && !consoleShown);
}

void MainMenu::OnLateUpdate() {
    RefreshMenuVisibility();
    if (debugConsole) debugConsole->FitCampaignDebugPanels();
}

bool MainMenu::IsMenuInputBlocked() const {
    // Open update notes are not tested here. They take effect through the selection panels, which
    // RefreshMenuVisibility blocks.
    return transitioning || multiplayerUnlock->IsPlaying() || (selectionPanels && selectionPanels->IsInputBlocked());
}

bool MainMenu::IsSettingsVisible() const {
    return settingsMenu && settingsMenu->IsVisible();
}

void MainMenu::RefreshMenuVisibility() {
    const bool notesOpen = IsUpdateNotesOpen();
    // The panels are told first because SetHomePageVisible and the language selector below read
    // IsMenuInputBlocked, which asks the panels.
    selectionPanels->SetInputBlocked(notesOpen || multiplayerUnlock->IsPlaying());
    // On the desktop the home page stays in view under these two.
    const bool covered =
        MobilePresentationScope::Active() && (IsSettingsVisible() || languageSelector->IsSelectionOpen());
    const bool visible = !notesOpen && !transitioning && !covered && !selectionPanels->IsOpen();
    SetHomePageVisible(visible);
    RefreshNewsButton(visible);
    languageSelector->SetInputBlocked(IsMenuInputBlocked());
    // Settings hide the language selector on every platform, even where the home page stays in
    // view beneath them.
    languageSelector->SetHomePageVisible(visible && !IsSettingsVisible());
    home->savingNotice->SetInFront(visible && !IsSettingsVisible() && !languageSelector->IsSelectionOpen());
}

void MainMenu::SetHomePageVisible(bool visible) {
    home->SetVisible(visible, IsMenuInputBlocked());
}

void MainMenu::ToggleSettings() {
    if (IsMenuInputBlocked()) return;
    selectionPanels->Hide();
    if (settingsMenu) settingsMenu->Toggle();
}

void MainMenu::QuitGame() {
    // Stricter than IsMenuInputBlocked: the page is not interactable while hidden either, so
    // quitting needs the home page in view.
    if (transitioning || !home->IsInteractable()) return;
    Preferences::Save();
    Application::Quit();
}

void MainMenu::StartCampaign(int level) {
    if (IsMenuInputBlocked()) return;
    // The chapter is corrected first, because the limits below are looked up for the chapter that
    // will be played.
    if (!CampaignProgressService::IsChapterPlayable(GameConfig::SelectedCampaignChapter()))
        GameConfig::SetSelectedCampaignChapter(1);
    const int chapter = GameConfig::SelectedCampaignChapter();
    // At least 1, so the first level is open without any progress. With 3 as the highest level
    // reached, a request for 5 starts 3 and a request for 0 starts 1.
    const int reached =
        Clamp(CampaignProgressService::HighestLevel(chapter), 1, CampaignProgressService::MaxLevelForChapter(chapter));
    GameConfig::SetMode(GameMode::Campaign);
    GameConfig::SetSelectedCampaignLevel(Clamp(level, 1, reached));
    HandOverToArena(1);
}

void MainMenu::StartLocalVersus(int playerCount) {
    // The lock is tested here too, and not only through the look of the button.
    if (IsMenuInputBlocked() || !CampaignProgressService::IsLocalMultiplayerUnlocked()) return;
    GameConfig::SetMode(GameMode::LocalVersus);
    HandOverToArena(Clamp(playerCount, GameConfig::MinVersusPlayers, GameConfig::MaxLocalPlayers));
}

void MainMenu::StartRoguelike() {
    if (IsMenuInputBlocked() || !RoguelikeEntryEnabled()) return;
    GameConfig::SetMode(GameMode::Roguelike);
    // The abandoned run makes way for a new one, which the arena starts.
    HandOverToArena(1);
}

// The common end of all three modes. Any roguelike run is given up, whichever mode follows, and a
// failed load does not bring it back.
void MainMenu::HandOverToArena(int playerCount) {
    RoguelikeRunConfig::Abandon();
    GameConfig::SetPlayerCount(playerCount);
    GameConfig::ClearCampaignReturnFlags();
    // Set before the page is hidden, so that SetHomePageVisible already sees the input as blocked
    // and a second start is refused.
    transitioning = true;
    SetHomePageVisible(false);
    SceneTransition::CreateAndStart(ArenaSceneName).failed.Connect(*this, [this] { StayAfterFailedLoad(); });
}

void MainMenu::StayAfterFailedLoad() {
    // Nothing else in this class clears the flag. The home page comes back by itself with the next
    // RefreshMenuVisibility.
    transitioning = false;
    selectionPanels->CancelSceneTransition();
    // A first launch has had no music yet.
    GameplayAudioRequests::RequestMenuMusic();
}

} // namespace Wexmoral::UI
