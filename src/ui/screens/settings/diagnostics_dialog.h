#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/math/vec2.h"

namespace Wexmoral {
class Button;
class CanvasGroup;
class Label;
class SceneObject;
class UiRect;
} // namespace Wexmoral

namespace Wexmoral::UI {

class SettingsView;

/// The modal dialog over the settings panel that sends a diagnostics report, and the panel's button that opens it.
/// Where diagnostics are unavailable the button stays hidden and the dialog is never built.
class DiagnosticsDialog final : public Referable {
public:
    /// The view has placed its "SendDiagnosticsButton".
    DiagnosticsDialog(UiRect& panel, SettingsView& view, bool phone);

    /// Nothing unless the panel shows and diagnostics are available.
    void Open();
    /// At once. With the panel staying open, the focus goes back to the button that opened it.
    void Close(bool panelStaysOpen);
    bool IsVisible() const;
    /// Each frame while the panel is open: refits, and refreshes the status twice a second.
    void Update();
    /// The button's visibility and every text.
    void Refresh();

private:
    void Build();
    void Fit();
    void Send();
    std::string StatusText() const;

    Ref<UiRect> panel;
    SettingsView& view;
    bool phone;
    Ref<Button> openButton;
    Ref<SceneObject> dialog;
    Ref<CanvasGroup> group;
    Ref<UiRect> card;
    Ref<Label> title;
    Ref<Label> description;
    Ref<Label> status;
    Ref<Button> sendButton;
    Ref<Button> closeButton;
    double nextRefresh = 0;
    Vec2 lastSize{-1, -1};
};

} // namespace Wexmoral::UI
