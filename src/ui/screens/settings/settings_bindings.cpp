/*
 * Runs the wait for a new key and keeps the changed keys in the preferences. One wait at most is
 * held at file scope; starting another cancels it, and when a wait ends, its handler clears it,
 * switches the action back on and calls one of the caller's two callbacks. Saved overrides are
 * tried out on a copy of the action when loaded, so damaged text leaves the live action as it was.
 */
#include "ui/screens/settings/settings_bindings.h"

#include <memory>
#include <string_view>

#include <fmt/core.h>

#include "combat/fighter/player_controls.h"
#include "core/build_switches.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/input/key_rebind.h"
#include "engine/platform/preferences.h"

namespace Wexmoral::UI {
namespace {

std::unique_ptr<KeyRebind> activeRebind;

bool HasBinding(const InputAction* action, int bindingIndex) {
    return action && bindingIndex >= 0 && bindingIndex < std::ssize(action->Bindings());
}

/// Every override names a key of the keyboard, or switches its binding off.
bool AreKeyboardKeys(const InputAction& action) {
    return std::ranges::all_of(action.Bindings(), [](const InputAction::Binding& binding) {
        return !binding.overridePath || binding.overridePath->empty() || Input::Keys().Find(*binding.overridePath);
    });
}

/// As much of the stored text as shows what is wrong with it: the file may hold up to a mebibyte of it, which would
/// otherwise fill the log, and the diagnostics upload with it.
std::string LoggedPart(std::string_view stored) {
    constexpr std::size_t Shown = 160;
    // A text of 160 bytes is logged whole; one of 500 becomes its first 160 and "... (500 bytes in
    // all)".
    if (stored.size() <= Shown) return std::string(stored);
    return fmt::format("{}... ({} bytes in all)", stored.substr(0, Shown), stored.size());
}

} // namespace

std::string SettingsBindings::GetBindingDisplayString(const InputAction* action, int bindingIndex) {
    if (!HasBinding(action, bindingIndex)) return std::string(UnboundText);
    std::string name = action->Bindings()[bindingIndex].DisplayName();
    // An empty name and a missing binding give the same marker, which callers can compare with
    // UnboundText.
    return name.empty() ? std::string(UnboundText) : name;
}

void SettingsBindings::StartRebind(InputAction* action, int bindingIndex, std::function<void(std::string)> onComplete,
                                   std::function<void()> onCancel) {
    if (!HasBinding(action, bindingIndex)) {
        if (onCancel) onCancel();
        return;
    }
    // Has to come before the action is switched off: the earlier wait's handler switches its
    // action on again, and if it were the same action it would be live during the new wait.
    CancelActiveRebind();
    action->enabled = false;

    // The handler ends the wait that runs it: it is kept alive until the handler returns.
    const auto ended = [action, bindingIndex, onComplete = std::move(onComplete),
                        onCancel = std::move(onCancel)](KeyRebind::Outcome outcome) {
        // Emptying activeRebind first means that a callback can start a new wait, or ask
        // IsRebindActive, without meeting the finished one.
        const std::unique_ptr<KeyRebind> finished = std::move(activeRebind);
        action->enabled = true;
        if (outcome == KeyRebind::Outcome::Cancelled) {
            if (onCancel) onCancel();
            return;
        }
        const InputAction::Binding& binding = action->Bindings()[bindingIndex];
        const std::string display = GetBindingDisplayString(action, bindingIndex);
        Log::Info("[SettingsBindings] Rebind complete: bindingIndex={}, display={}, path={}, groups={}", bindingIndex,
                  display, binding.EffectivePath(), binding.scheme);
        if (onComplete) onComplete(display);
    };
    activeRebind = std::make_unique<KeyRebind>(*action, bindingIndex, RebindTimeoutSeconds, ended);
}

void SettingsBindings::CancelActiveRebind() {
    if (activeRebind) activeRebind->Cancel();
}

bool SettingsBindings::IsRebindActive() {
    return activeRebind && activeRebind->IsWaiting();
}

void SettingsBindings::SaveOverrides(const InputAction* asset) {
    if (!asset) return;
    Preferences::SetString(PrefPrefix, asset->OverridesAsJson());
    Preferences::Save();
}

void SettingsBindings::LoadOverrides(InputAction* asset) {
    if (!asset) return;
    const std::string stored = Preferences::GetString(PrefPrefix);
    // Nothing stored leaves the asset's current overrides in place.
    if (stored.empty()) return;
    InputAction loaded = *asset;
    std::string problem;
    if (!loaded.LoadOverrides(stored, problem)) {
        Log::Warning("[SettingsBindings] The saved key bindings are damaged and were ignored: {} in {}'s \"{}\": {}",
                     problem, Preferences::FileName, PrefPrefix, LoggedPart(stored));
        return;
    }
    // The text may parse and still name something that is not a key, so the names are checked
    // separately.
    if (!AreKeyboardKeys(loaded)) {
        Log::Warning(
            "[SettingsBindings] The saved key bindings are damaged and were ignored: {}'s \"{}\" names "
            "what is no key: {}",
            Preferences::FileName, PrefPrefix, LoggedPart(stored));
        return;
    }
    // The same text has just passed both checks on the copy, so its result is not tested here.
    asset->LoadOverrides(stored);
}

void SettingsBindings::LoadStoredPlayerControls() {
    if (Core::buildSwitches.keyRebinding) LoadOverrides(&TwoD::PlayerControls::Fire());
}

} // namespace Wexmoral::UI
