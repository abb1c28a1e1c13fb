#pragma once

#include "engine/overlay/gui_overlay.h"

namespace Wexmoral::HotUpdate {

/// The start-up boxes' text styles, sized for the screen as it is when they are first drawn.
struct StartupGuiStyles {
    static StartupGuiStyles ForScreen();

    GuiStyle titleStyle, bodyStyle, detailStyle, buttonStyle;
};

} // namespace Wexmoral::HotUpdate
