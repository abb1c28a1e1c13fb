#pragma once

#include <array>

#include "ui/foundation/modal_card.h"

namespace Wexmoral::UI {
class SettingsMenu;
}

namespace Wexmoral::TwoD {

/// The pause card of versus and of the campaign: continue, settings, restart and the main menu, and the settings
/// screen that opens over it.
class PauseCard final : public ModalCard {
public:
    enum Row { ContinueRow, SettingsRow, RestartRow, MainMenuRow, RowCount };

    struct Actions {
        std::function<void()> resume;
        std::function<void()> restart;
        std::function<void()> mainMenu;
    };
    /// Where the card lies in a landscape window, with its rows from the top.
    struct Layout {
        Vec2 cardSize;
        UI::Placement title;
        std::array<ButtonLayout, RowCount> rows;
    };
    /// The text keys of the rows that differ from one mode to the other.
    struct Texts {
        const char* restart;
        const char* mainMenu;
    };

    /// The settings screen will be made under `settingsParent`.
    void Build(std::string panelName, Actions actions, SceneObject& settingsParent);
    void RefreshText(const Texts& texts);
    void ApplyLayout(bool portrait, UiRect& safeArea, const Layout& landscape);

    bool Visible() const { return open && Object().ActiveSelf(); }
    void Show();
    void Hide();
    void HideImmediate();
    /// Ends every motion and leaves the card at rest, still drawn, but taking no input.
    void HoldStill();
    void SelectContinue() { buttons[ContinueRow]->Select(); }

    bool SettingsVisible() const;
    void OpenSettings();
    bool TryHandleSettingsBack();

private:
    void OnUpdate() override;
    void OnDestroy() override;

    void TrackSettings();
    void TakeFocusOnMove();
    void MarkClosed();

    Ref<Label> title;
    std::array<Ref<Button>, RowCount> buttons;
    Ref<SceneObject> settingsOwner;
    Ref<UI::SettingsMenu> settings; ///< from its first use
    bool open = false;
    bool settingsWereVisible = false;
};

} // namespace Wexmoral::TwoD
