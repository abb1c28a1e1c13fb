#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Wexmoral {
class InputAction;
}

namespace Wexmoral::UI {

/// The one interactive change of a key that may run at a time, and the player's changed keys, kept in the
/// preferences as one text.
class SettingsBindings {
public:
    static constexpr std::string_view PrefPrefix = "InputBindings";
    /// How long a slot waits for a key, in unscaled seconds.
    static constexpr double RebindTimeoutSeconds = 10;
    static constexpr std::string_view UnboundText = "None";

    /// What the player reads for that binding: "None" when there is no such binding or it is unset.
    static std::string GetBindingDisplayString(const InputAction* action, int bindingIndex);

    /// Waits for a keyboard key, which becomes the binding's override. Escape, the time-out and a later start or
    /// cancel end it with `onCancel`; with no such binding it ends so at once. The action must outlive the wait.
    static void StartRebind(InputAction* action, int bindingIndex, std::function<void(std::string)> onComplete,
                            std::function<void()> onCancel);
    /// Runs the waiting one's cancel handling.
    static void CancelActiveRebind();
    static bool IsRebindActive();

    static void SaveOverrides(const InputAction* asset);
    /// Replaces the asset's overrides with the stored ones. Stored text that is not a list of keyboard keys for the
    /// asset's bindings is left out, with a warning.
    static void LoadOverrides(InputAction* asset);
    /// Start-up hook: the fighters' keys as the player left them, in a build that lets them be changed.
    static void LoadStoredPlayerControls();
};

} // namespace Wexmoral::UI
