#pragma once

#include <optional>

#include "engine/base/signal.h"
#include "engine/overlay/gui_overlay.h"

namespace Wexmoral::HotUpdate {

/// Says that the game could not start. It is English in every language: nothing else may have loaded.
class StartupErrorBox final : public GuiOverlay {
public:
    Signal<> retryPressed;

private:
    struct Styles {
        GuiStyle titleStyle, bodyStyle, buttonStyle;
    };

    void OnGui() override { DrawFormalStartupError(EnsureGuiStyles()); }
    const Styles& EnsureGuiStyles();
    void DrawFormalStartupError(const Styles& look);

    std::optional<Styles> styles;
};

} // namespace Wexmoral::HotUpdate
