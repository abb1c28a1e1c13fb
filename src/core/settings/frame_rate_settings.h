#pragma once

#include <string_view>

#include "engine/base/signal.h"

/// The frame-rate cap, and the debug builds' frame-rate label.
namespace Wexmoral::Core::FrameRateSettings {

constexpr std::string_view LimitKey = "Settings_FrameRateLimit";
constexpr std::string_view ShowFpsKey = "Settings_ShowFps";

/// The limit that follows the display.
constexpr int Automatic = 0;

inline Signal<> Changed;

/// Start-up hook: drops the handlers.
void ResetRuntime();

/// 30, 60, 90, 120 or Automatic.
int Limit();
void SetLimit(int limit);
/// Any value that is not on offer becomes Automatic.
int Normalize(int limit);
int ResolveTarget(int limit, bool mobile, double refreshRate);
/// Paces the frames by the saved limit and the display's present refresh rate.
void Apply();

/// Always false without the debug switch.
bool ShowFps();
void SetShowFps(bool enabled);

} // namespace Wexmoral::Core::FrameRateSettings
