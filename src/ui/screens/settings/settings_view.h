#pragma once

#include <memory>

#include "engine/base/signal.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "ui/screens/settings/key_rebind_section.h"

namespace Wexmoral::UI {

/// Fills the settings panel with the controls of one platform. They write their stores themselves.
class SettingsView : public Referable {
public:
    virtual ~SettingsView() = default;

    /// Shows the stores' values, in the current language.
    virtual void Refresh() = 0;
    /// Once a frame, while the panel is open.
    virtual void Update() = 0;

    // The panel's tweens belong to the view.

    virtual void AnimateOpen() = 0;
    /// Ends with the panel inactive.
    virtual void AnimateClose(Tween::Callback onClosed) = 0;

    /// The keyboard rows, in a build that lets players change their keys.
    KeyRebindSection* Rebinding() const { return rebinding.get(); }

    Signal<> closeClicked;

    /// "SendDiagnosticsButton", placed by the view. It shows only where diagnostics are available.
    Ref<Button> diagnosticsButton;
    /// Makes or removes room for that button after it was shown or hidden.
    virtual void RefitDiagnosticsButton() {}
    /// A slot stopped waiting for a key without getting one.
    Signal<> rebindCancelled;

protected:
    void CreateRebinding(Widgets::Parent parent);

    std::unique_ptr<KeyRebindSection> rebinding;
};

} // namespace Wexmoral::UI
