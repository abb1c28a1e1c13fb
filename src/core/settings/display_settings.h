#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/platform/screen.h"

/// The display mode and resolution, on desktops.
namespace Wexmoral::Core::DisplaySettings {

constexpr std::string_view ModeKey = "Settings_DisplayMode";
constexpr std::string_view WidthKey = "Settings_DisplayWidth";
constexpr std::string_view HeightKey = "Settings_DisplayHeight";

bool Supported();
/// The display's own size, or the picture's when that is unknown.
Resolution NativeResolution();

/// The sizes on offer, ascending. None exceeds the display, and in full screen all have its aspect.
std::vector<Resolution> GetResolutions(DisplayMode mode = DisplayMode::Windowed);
/// The choice nearest in width, then in height; 0 × 0 when there is none.
Resolution SelectResolution(Resolution preferred, std::span<const Resolution> choices);
/// Whatever is not a full-screen mode is windowed.
DisplayMode NormalizeMode(DisplayMode mode);
/// To within one pixel of width.
bool MatchesAspect(Resolution size, Resolution native);

/// Switches to the nearest size on offer and saves it. An empty size asks for the native one.
void Apply(Resolution size, DisplayMode mode);
/// Applies the saved choice, if there is one.
void Restore();

} // namespace Wexmoral::Core::DisplaySettings
