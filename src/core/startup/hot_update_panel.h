#pragma once

#include <optional>
#include <string>

#include "core/startup/startup_gui_styles.h"
#include "engine/base/signal.h"

namespace Wexmoral::HotUpdate {

/// The internal-test start-up's box: the step, a progress bar and the shell generation, or why it failed.
class HotUpdatePanel final : public GuiOverlay {
public:
    struct State {
        std::string status;
        std::string detail;
        float progress = 0;
        bool failed = false;
    };

    Signal<> retryPressed;
    /// What it shows from the next frame on.
    State state;

private:
    void OnGui() override;
    void DrawHotUpdatePanel(const StartupGuiStyles& look);

    std::optional<StartupGuiStyles> styles;
};

} // namespace Wexmoral::HotUpdate
