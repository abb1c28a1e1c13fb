/*
 * Keeps a mode, that mode's list of sizes and an index into the list. Whenever the mode is set,
 * the list is rebuilt and the index found again, so the three stay in step.
 */
#include "ui/screens/settings/display_choice.h"

#include "core/settings/display_settings.h"

namespace Wexmoral::UI {

namespace DisplaySettings = Core::DisplaySettings;

DisplayChoice::DisplayChoice() : mode(DisplaySettings::NormalizeMode(Screen::Mode())) {
    RefreshResolutionChoices({Screen::Width(), Screen::Height()});
}

std::optional<Resolution> DisplayChoice::Size() const {
    if (resolutions.empty()) return std::nullopt;
    return resolutions[resolutionIndex];
}

void DisplayChoice::CycleMode() {
    switch (mode) {
        case DisplayMode::Windowed: mode = DisplayMode::FullScreenWindow; break;
        case DisplayMode::FullScreenWindow: mode = DisplayMode::ExclusiveFullScreen; break;
        case DisplayMode::ExclusiveFullScreen: mode = DisplayMode::Windowed; break;
    }
    RefreshResolutionChoices(Size().value_or(DisplaySettings::NativeResolution()));
}

void DisplayChoice::ChangeResolution(int direction) {
    const int count = static_cast<int>(resolutions.size());
    // Adding `count` keeps the remainder from going negative: with 5 sizes, a step of -1 from
    // index 0 gives (0 - 1 + 5) % 5 = 4.
    if (count > 0) resolutionIndex = (resolutionIndex + direction + count) % count;
}

void DisplayChoice::Apply() const {
    if (const auto size = Size()) DisplaySettings::Apply(*size, mode);
}

void DisplayChoice::RefreshResolutionChoices(Resolution preferred) {
    resolutions = DisplaySettings::GetResolutions(mode);
    const Resolution chosen = DisplaySettings::SelectResolution(preferred, resolutions);
    // For an empty list this gives 0, and Size then returns nothing.
    resolutionIndex = static_cast<int>(std::ranges::find(resolutions, chosen) - resolutions.begin());
}

} // namespace Wexmoral::UI
