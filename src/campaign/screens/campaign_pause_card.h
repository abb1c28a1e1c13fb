#pragma once

#include <array>

#include "campaign/screens/modal_card.h"

namespace Wexmoral::UI {
class SettingsMenu;
}

namespace Wexmoral::TwoD {

/// The campaign's pause card, and the settings screen that opens over it.
class CampaignPauseCard final : public ModalCard {
public:
    struct Actions {
        std::function<void()> resume;
        std::function<void()> restart;
        std::function<void()> mainMenu;
    };

    /// The settings screen will be made under `settingsParent`.
    void Build(Actions actions, SceneObject& settingsParent);
    void RefreshText(bool roguelike);
    void ApplyLayout(bool portrait, UiRect& safeArea);

    bool Visible() const { return open && Object().ActiveSelf(); }
    void Show();
    void Hide();
    void HideImmediate();

    bool SettingsVisible() const;
    void OpenSettings();
    bool TryHandleSettingsBack();

private:
    void OnUpdate() override { TrackSettings(); }
    void OnDestroy() override;

    void TrackSettings();
    void MarkClosed();

    Ref<Label> title;
    std::array<Ref<Button>, 4> buttons; ///< from the top
    Ref<SceneObject> settingsOwner;
    Ref<UI::SettingsMenu> settings; ///< from its first use
    bool open = false;
    bool settingsWereVisible = false;
};

} // namespace Wexmoral::TwoD
