#pragma once

#include <optional>
#include <vector>

#include "engine/platform/screen.h"

namespace Wexmoral::UI {

/// A display mode and size that the player is choosing. Nothing changes until `Apply`.
class DisplayChoice {
public:
    /// Starts from the screen as it is now.
    DisplayChoice();

    DisplayMode Mode() const { return mode; }
    /// Nothing when the mode has no size on offer.
    std::optional<Resolution> Size() const;

    /// Windowed, borderless, exclusive, and round again. The size stays as near as the mode allows.
    void CycleMode();
    /// One step up (+1) or down (-1). Both ends wrap.
    void ChangeResolution(int direction);
    void Apply() const;

private:
    void RefreshResolutionChoices(Resolution preferred);

    DisplayMode mode;
    std::vector<Resolution> resolutions;
    int resolutionIndex = 0;
};

} // namespace Wexmoral::UI
