#pragma once

#include <optional>

#include "core/startup/startup_error_text.h"
#include "core/startup/startup_gui_styles.h"
#include "engine/base/signal.h"

namespace Wexmoral::HotUpdate {

/// Says that the game could not start. It is English in every language: nothing else may have loaded.
class StartupErrorBox final : public GuiOverlay {
public:
    Signal<> retryPressed;

    const StartupErrorText& Message() const { return message; }
    void SetMessage(StartupErrorText newMessage) { message = std::move(newMessage); }

private:
    void OnGui() override;
    void DrawFormalStartupError(const StartupGuiStyles& look);

    std::optional<StartupGuiStyles> styles;
    StartupErrorText message = StartupErrorTextFor(ContentFault::Unknown, {});
};

} // namespace Wexmoral::HotUpdate
