/*
 * Stores the frame cap, turns it into a target for the screen and announces changes. The limit is
 * normalised on both write and read, so a foreign number acts as Automatic.
 */
#include "core/settings/frame_rate_settings.h"

#include "core/settings/scopes.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"

namespace Wexmoral::Core::FrameRateSettings {
namespace {

constexpr int OfferedLimits[] = {30, 60, 90, 120};
constexpr int AssumedRefreshRate = 60;

} // namespace

void ResetRuntime() {
    Changed.Clear();
}

int Limit() {
    return Normalize(Preferences::GetInt(LimitKey, Automatic));
}

void SetLimit(int limit) {
    Preferences::SaveInt(LimitKey, Normalize(limit));
    // `Apply` reads the limit back from the preferences, so the save must come first; handlers run
    // once both are done.
    Apply();
    Changed.Emit();
}

int Normalize(int limit) {
    return std::count(std::begin(OfferedLimits), std::end(OfferedLimits), limit) > 0 ? limit : Automatic;
}

int ResolveTarget(int limit, bool mobile, double refreshRate) {
    if (Normalize(limit) != Automatic) return limit;
    if (!mobile) return Screen::DefaultFrameRate;
    // Rounds up, so 59.94 Hz gives 60 rather than 59. A rate that is zero, negative or not finite
    // counts as 60.
    return std::isfinite(refreshRate) && refreshRate > 0 ? CeilToInt(refreshRate) : AssumedRefreshRate;
}

void Apply() {
    Screen::SetTargetFrameRate(ResolveTarget(Limit(), Application::IsPhone(), Screen::CurrentDisplay().refreshRate));
}

bool ShowFps() {
    return RuntimeDebugPolicy::Enabled() && Preferences::GetBool(ShowFpsKey);
}

void SetShowFps(bool enabled) {
    if (!RuntimeDebugPolicy::Enabled()) return;
    Preferences::SaveInt(ShowFpsKey, enabled);
    Changed.Emit();
}

} // namespace Wexmoral::Core::FrameRateSettings
