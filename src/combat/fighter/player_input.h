#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/input/input_action.h"
#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// A fighter's own fire control. It hears nothing until it is paired, so a gun that the computer or a touch zone
/// plays needs no set-up.
class PlayerInput final : public Component {
public:
    /// By player slot, so that four can share one keyboard.
    static constexpr std::array<std::string_view, 4> KeyboardSchemes = {"KeyboardP1", "KeyboardP2", "KeyboardP3",
                                                                        "KeyboardP4"};
    static constexpr std::string_view GamepadScheme = "Gamepad";

    /// With the bindings of every scheme as the settings left them.
    PlayerInput() { ResetBindings(); }

    /// Back to the settings' keys and the default parry keys, and deaf until it is paired again.
    void ResetBindings();

    /// Listens to that scheme's bindings on the devices with these ids.
    void Pair(std::string_view scheme, std::vector<int> deviceIds);
    /// Makes this control the only one of the scheme that fires. An empty path changes nothing.
    void ConfigureExclusiveFireBinding(std::string_view scheme, std::string_view controlPath);
    /// Moves the parry from a key that somebody fires with to the one beside it. With both taken it has none.
    void KeepParryOffFireKeys(bool (*isFireKey)(std::string_view path));

    const InputAction& Fire() const { return fire; }
    const InputAction& Parry() const { return parry; }
    /// Empty until it is paired.
    const std::string& PairedScheme() const { return pairedScheme; }

private:
    InputAction fire;
    InputAction parry;
    std::string pairedScheme;
};

} // namespace Wexmoral::TwoD
