#pragma once

#include "engine/base/signal.h"
#include "engine/tween/tween.h"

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

    Signal<> closeClicked;
};

} // namespace Wexmoral::UI
