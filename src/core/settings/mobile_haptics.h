#pragma once

#include <string_view>

namespace Wexmoral::Core {

/// From the weakest to the strongest.
enum class MobileHapticCue { Menu = 0, Shot = 1, ChargedShot = 2, Shield = 3, Damage = 4 };

/// The phone's vibration feedback.
namespace MobileHaptics {

constexpr std::string_view EnabledKey = "Wexmoral.MobileHaptics.Enabled";

/// Start-up hook.
void ResetRuntime();

bool Enabled();
void SetEnabled(bool enabled);

/// Plays on a phone that has the focus. Right after a cue, only a stronger one gets through. The platform's first
/// failure ends all feedback until the next start.
void Play(MobileHapticCue cue);

} // namespace MobileHaptics
} // namespace Wexmoral::Core
