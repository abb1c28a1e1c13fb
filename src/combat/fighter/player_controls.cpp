/*
 * Builds the fire action on first use and gives out one shared object, which `ResetRuntime`
 * overwrites in place, so references from `Fire` stay valid and see the default bindings again.
 */
#include "combat/fighter/player_controls.h"

#include "combat/fighter/player_input.h"

namespace Wexmoral::TwoD::PlayerControls {
namespace {

/// By player slot, far enough apart for four hands. The second key of each is unset.
constexpr std::array<const char*, KeyboardPlayerCount> DefaultKeys = {"<Keyboard>/space", "<Keyboard>/enter",
                                                                      "<Keyboard>/q", "<Keyboard>/p"};
constexpr std::array DefaultPadButtons = {"<Gamepad>/buttonSouth", "<Gamepad>/rightTrigger"};

InputAction CreateFire() {
    InputAction fire;
    for (int player = 0; player < KeyboardPlayerCount; ++player) {
        const std::string scheme(PlayerInput::KeyboardSchemes[player]);
        fire.AddBinding(DefaultKeys[player], scheme);
        // The empty binding keeps the place of the second key, as `KeyboardBindingIndex` counts
        // two per player: player 2, slot 1 is index 5.
        fire.AddBinding("", scheme);
    }
    for (const char* button : DefaultPadButtons) fire.AddBinding(button, std::string(PlayerInput::GamepadScheme));
    return fire;
}

InputAction& Shared() {
    static InputAction fire = CreateFire();
    return fire;
}

} // namespace

InputAction& Fire() {
    return Shared();
}

void ResetRuntime() {
    Shared() = CreateFire();
}

} // namespace Wexmoral::TwoD::PlayerControls
