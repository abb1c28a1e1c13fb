#pragma once

#include <functional>
#include <vector>

#include "ui/foundation/widgets.h"

namespace Wexmoral::UI {

/// Where the console's and the picker's controls lie, in reference units from the panel's centre.
namespace CampaignDebugLayout {

struct Slot {
    Vec2 position;
    Vec2 size;
};

/// Unscaled, the panels keep their size on screen, but never grow beyond the area left inside the safe area.
float FitScale(Vec2 available, Vec2 panelSize, float canvasScaleFactor);

Vec2 ConsoleSize(bool landscape, bool withCleanup);
Slot ConsoleStatus(bool landscape, bool withCleanup);
/// In the order of the console's buttons, the fresh start fifth when it is offered.
Slot ConsoleButton(bool landscape, bool withCleanup, int index);

Vec2 PickerSize(bool landscape);
Slot PickerSelection(bool landscape);
/// Chapter 1 is index 0.
Slot PickerChapter(bool landscape, int index);
/// Stage 1 is index 0.
Slot PickerStage(bool landscape, int index);
Slot PickerHint(bool landscape);
Slot PickerCancel(bool landscape);
Slot PickerApply(bool landscape);

} // namespace CampaignDebugLayout

/// The testers' console on the main menu, in builds with the debug switch: it shows the campaign progress, sets it to
/// any chapter and stage, simulates chapter one's reward, previews the multiplayer unlock, resets progress and, on
/// Windows, starts the game afresh. F6 or the small button in the corner opens it.
class CampaignDebugConsole final : public Component {
public:
    /// What the console needs of the main menu.
    struct Host {
        std::function<bool()> isMenuInputBlocked;
        /// Neither leaving nor hidden: the game may quit from here.
        std::function<bool()> mayQuit;
        std::function<void()> quitGame;
        std::function<void()> previewMultiplayerUnlock;
        /// Opens the campaign's level page on the selected chapter and stage, coming back to the campaign button.
        std::function<void()> showCampaignLevels;
    };

    static constexpr Color BackdropColor{0.005f, 0.012f, 0.02f, 0.94f};
    static constexpr float PanelMargin = 32;
    /// Over the menu's overlays and under the phone's debug menu.
    static constexpr int SortingOrder = 100;

    /// Builds the console, hidden, and its entry button on the canvas of `menu`. Without the debug switch it returns
    /// nothing and builds nothing.
    static CampaignDebugConsole* EnsureCampaignDebugConsole(Component& menu, Host host);

    void ShowCampaignDebugConsole();
    void ShowCampaignProgressPicker();
    void ApplyCampaignDebugProgress();
    void RefreshCampaignProgressLabels();
    void RefreshCampaignDebugStatus();
    /// After every frame's updates, so that the panels follow the window at once.
    void FitCampaignDebugPanels();
    void ShowFreshStartConfirmation();
    void CancelFreshStart();
    void ClearLocalCacheAndQuit();

    bool IsShown() const { return campaignDebugConsole && campaignDebugConsole->ActiveSelf(); }
    int SelectedChapter() const { return debugSelectedChapter; }
    int SelectedLevel() const { return debugSelectedLevel; }

private:
    void OnUpdate() override;

    void Build(SceneObject& canvas);
    void BuildConsolePanel();
    void EnsureCampaignProgressPicker();
    void BuildFreshStartPanel();
    Button& DebugLocalizedButton(UiRect& parent, std::string name, std::string key, Vec2 position, Vec2 size);
    void SetDebugSelected(Button& button, bool selected);
    void ShowOnly(UiRect* panel);

    void LayoutCampaignDebugConsole(bool landscape);
    void LayoutCampaignProgressPicker(bool landscape);
    void LayoutCampaignDebugButton(std::string_view name, CampaignDebugLayout::Slot slot);

    Host host;
    Ref<UiRect> campaignDebugSafeContent;
    Ref<UiRect> campaignDebugPanel;
    Ref<UiRect> campaignProgressPanel;
    Ref<SceneObject> campaignProgressPicker;
    Ref<Label> campaignProgressSelection;
    Ref<Label> campaignProgressHint;
    Ref<Button> debugCancelButton;
    Ref<Button> debugApplyButton;
    int debugSelectedChapter = 1;
    int debugSelectedLevel = 1;
    std::vector<Ref<Button>> debugChapterButtons;
    std::vector<Ref<Button>> debugLevelButtons;
    std::vector<std::pair<Ref<Button>, std::string>> debugLocalizedButtons; ///< with their texts' keys
    Ref<Button> campaignDebugEntryButton;
    Ref<SceneObject> campaignDebugConsole;
    Ref<Label> campaignDebugStatus;
    Ref<UiRect> freshStartPanel;
    std::vector<std::string> consoleButtonNames;
};

} // namespace Wexmoral::UI
