#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace Wexmoral {
class UiRect;
}

namespace Wexmoral::UI {

class DiagnosticsDialog;
class SettingsView;

/// The settings screen, for the main menu and the pause menus. It keeps no setting of its own: it reads the stores
/// when it opens and writes them as the player acts. Escape closes it, with or without its host's help.
class SettingsMenu final : public Component {
public:
    /// The main menu's panel, closed, as the last child of `parent`, which fills the menu's canvas.
    static SettingsMenu& CreateForMainMenu(SceneObject& parent);
    /// A closed panel on a canvas of its own, over a backdrop that stops pointers. The first slider under the
    /// component's object is the music volume.
    static SettingsMenu& CreateRuntime(SceneObject& owner);

    /// Start-up hook: the next panel to be created applies the stored display mode.
    static void ResetDisplayRestore();

    /// Only a run-time panel has a backdrop.
    SettingsMenu(UiRect& emptyPanel, SceneObject* backdrop);
    ~SettingsMenu() override;

    /// Still true while it closes.
    bool IsVisible() const;
    void Toggle();
    /// Offers it a back press. False when the press is the host's to handle.
    bool TryHandleBack();
    void HideImmediate();
    /// A key-rebinding slot waits for a key.
    bool IsRebinding() const;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override { HideImmediate(); }

    void Open();
    void Close();
    void RefreshLocalizedText();
    Routine RelabelMainMenuNextFrame();
    void ResetContentMotion();
    void SetRuntimeBackdropVisible(bool visible);

    Ref<UiRect> panel;
    Ref<SceneObject> runtimeBackdrop;
    std::unique_ptr<SettingsView> view;
    std::unique_ptr<DiagnosticsDialog> diagnostics;
    bool isOpen = false;
    /// Both the panel and its host look for Escape. Whichever comes second in a frame finds the press used up.
    std::int64_t backHandledFrame = -1;
};

} // namespace Wexmoral::UI
