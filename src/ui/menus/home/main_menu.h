#pragma once

#include <memory>
#include <string>

#include "core/build_switches.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"

namespace Wexmoral {
class Button;
}

namespace Wexmoral::UI {

class CampaignDebugConsole;
struct CampaignSelectionCatalog;
class HomePage;
class MainMenuLanguageSelector;
class MainMenuSelectionPanels;
class MainMenuUpdateAnnouncement;
class MultiplayerUnlockPresentation;
class SettingsMenu;

/// Runs the front end from the home page's canvas: what the player sees first, what may take input, and the
/// hand-over to the arena.
class MainMenu final : public Component {
public:
    /// It lies outside this canvas, whose group hides the home page.
    Ref<SettingsMenu> settingsMenu;
    std::shared_ptr<const CampaignSelectionCatalog> campaignSelectionCatalog;

    /// Whether the home page offers the roguelike run. The shipped game does not.
    static bool RoguelikeEntryEnabled() { return Core::buildSwitches.roguelikeEntry; }

    bool IsMenuInputBlocked() const;

    /// Of the selected chapter, and no further than the player has come.
    void StartCampaign(int level);
    void StartLocalVersus(int playerCount);
    /// A new run, from its first stage.
    void StartRoguelike();
    void ToggleSettings();
    void QuitGame();
    /// The news button's action.
    void ShowAnnouncement();

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    void EnsureOverlays();
    void EnsureCampaignDebugConsole();
    void WireHomeButtons();
    void SetupRoguelikeButton();
    /// Whether a page may be opened from the home page now.
    bool BeginLeavingHome(Button& from);
    void ReopenCampaignPage();
    void HandleFirstLaunchLanguageConfirmed();
    void EnsureUpdateAnnouncement();
    bool IsUpdateNotesOpen() const;
    void RefreshNewsButton(bool homeVisible);

    void RefreshMenuVisibility();
    void SetHomePageVisible(bool visible);
    bool IsSettingsVisible() const;
    void HandOverToArena(int playerCount);
    void StayAfterFailedLoad();

    Ref<HomePage> home;
    Ref<MainMenuSelectionPanels> selectionPanels;
    Ref<MainMenuLanguageSelector> languageSelector;
    Ref<MainMenuUpdateAnnouncement> updateAnnouncement;
    Ref<Button> announcementButton;
    Ref<MultiplayerUnlockPresentation> multiplayerUnlock;
    Ref<CampaignDebugConsole> debugConsole; ///< only with the debug switch
    Connection firstLaunchFlow;
    bool transitioning = false;
};

} // namespace Wexmoral::UI
