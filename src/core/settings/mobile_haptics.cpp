/*
 * Plays a vibration for a cue, at most one every 75 ms unless a stronger cue arrives. `Play` tests
 * phone, focus and setting, then the timing, and `Perform` picks the effect by API level. Both
 * share `state`, which `ResetRuntime` clears.
 */
#include "core/settings/mobile_haptics.h"

#include "core/settings/scopes.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/scene/time.h"

namespace Wexmoral::Core::MobileHaptics {
namespace {

/// Android's numbers for its feedback effects.
enum Effect { LongPress = 0, VirtualKey = 1, ClockTick = 4, Confirm = 16, Reject = 17 };

struct CueEffects {
    Effect legacy;
    Effect modern;
};

// Indexed by the value of `MobileHapticCue`, so the rows must keep its order.
constexpr CueEffects EffectsByCue[] = {
    {ClockTick, ClockTick},   {ClockTick, ClockTick}, {VirtualKey, Confirm},
    {VirtualKey, VirtualKey}, {LongPress, Reject},
};
// Android has Confirm and Reject from API level 30 on; older systems get the `legacy` effect.
constexpr int FirstModernApiLevel = 30;
constexpr double PulseSeconds = 0.075;

struct State {
    double nextPulseTime = 0;
    MobileHapticCue lastCue = MobileHapticCue::Menu;
    bool unavailable = false;
};

State state;

void Perform(CueEffects effects) {
    HapticsBridge* bridge = Application::Get().haptics.get();
    if (state.unavailable || !bridge) return;
    try {
        bridge->Perform(bridge->ApiLevel() >= FirstModernApiLevel ? effects.modern : effects.legacy);
    } catch (const std::exception& error) {
        // Later calls return early, so a bridge that throws is tried and logged once.
        state.unavailable = true;
        Log::Warning("[Haptics] Android feedback unavailable: {}", error.what());
    }
}

} // namespace

void ResetRuntime() {
    state = {};
}

bool Enabled() {
    return Preferences::GetBool(EnabledKey, true);
}
void SetEnabled(bool enabled) {
    Preferences::SaveInt(EnabledKey, enabled);
}

void Play(MobileHapticCue cue) {
    if (!MobilePresentationScope::Active() || !Application::HasFocus() || !Enabled()) return;
    const double now = Time::UnscaledNow();
    // After a Shot at 1.000 s, another at 1.030 is dropped, while Damage passes and moves the end
    // of the window from 1.075 to 1.105.
    if (now < state.nextPulseTime && state.lastCue >= cue) return;

    state.lastCue = cue;
    state.nextPulseTime = now + PulseSeconds;
    Perform(EffectsByCue[static_cast<int>(cue)]);
}

} // namespace Wexmoral::Core::MobileHaptics
