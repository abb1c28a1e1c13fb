/*
 * Connects a local player's input to the device and fire control that the player claimed before
 * the match. Keyboard and mouse players get exactly the claimed control; players without a claim
 * get their scheme's default keys, unless another player has claimed one of those. A gamepad that
 * isn't connected falls back to the same defaults, and the caller learns of it from the result.
 * The helpers above BindPlayerInput() answer which keys already fire for somebody.
 */
#include "versus/player_input_binding.h"

#include "combat/fighter/player_controls.h"
#include "combat/fighter/player_input.h"
#include "core/session/game_config.h"
#include "engine/base/strings.h"
#include "engine/input/input.h"

namespace Wexmoral::TwoD {
namespace {

namespace GameConfig = Core::GameConfig;
using Source = Core::LocalPlayerInputSource;

bool IsConnectedGamepad(int deviceId) {
    const InputDevice* device = Input::FindDevice(deviceId);
    // An id that no device answers to counts as not connected, and so does one that now belongs to
    // another kind of device.
    return device && device->kind == DeviceKind::Gamepad;
}

// Looks only at controls claimed from the keyboard. Mouse claims and keys that come from the
// settings don't count here.
bool IsAnyPlayersKey(std::string_view path) {
    for (int player = 0; player < GameConfig::VersusPlayerCount(); ++player) {
        const auto assignment = GameConfig::GetLocalPlayerInputAssignment(player);
        if (assignment.source == Source::Keyboard && EqualsIgnoreCase(assignment.controlPath, path)) return true;
    }
    return false;
}

/// Players who claimed no control, or whose gamepad is gone, fire with the keys of the settings.
bool UsesSettingsKeys(int player) {
    const auto assignment = GameConfig::GetLocalPlayerInputAssignment(player);
    return assignment.source == Source::None ||
           (assignment.source == Source::Gamepad && !IsConnectedGamepad(assignment.deviceId));
}

/// Also a key that the settings gave such a player, which may have been another's parry key.
bool IsAnyPlayersFireKey(std::string_view path) {
    if (IsAnyPlayersKey(path)) return true;
    // Only the first KeyboardPlayerCount players have slots in the settings, so the smaller count
    // keeps the binding index in range.
    for (int player = 0; player < std::min(GameConfig::VersusPlayerCount(), PlayerControls::KeyboardPlayerCount);
         ++player) {
        if (!UsesSettingsKeys(player)) continue;
        for (int slot = 0; slot < PlayerControls::KeyboardSlotsPerPlayer; ++slot) {
            const auto& binding = PlayerControls::Fire().Bindings()[PlayerControls::KeyboardBindingIndex(player, slot)];
            if (EqualsIgnoreCase(binding.EffectivePath(), path)) return true;
        }
    }
    return false;
}

/// Leaves the input as it was rather than have one key fire two guns.
void PairDefaultKeys(PlayerInput& input, std::string_view scheme) {
    // Only bindings of this player's scheme matter. If player 0 claimed a key that is also a
    // default fire key of player 1's scheme, player 1 isn't paired with the keyboard at all.
    const bool taken = std::ranges::any_of(input.Fire().Bindings(), [&](const InputAction::Binding& binding) {
        return binding.scheme == scheme && IsAnyPlayersKey(binding.EffectivePath());
    });
    if (!taken) input.Pair(scheme, {Input::Keys().id});
}

} // namespace

// Returns false only when the assigned gamepad isn't connected. The player may still have the
// default keys then, so false doesn't mean that there is no input.
bool BindPlayerInput(PlayerInput& input, int playerIndex) {
    const auto assignment = GameConfig::GetLocalPlayerInputAssignment(playerIndex);
    const std::string_view scheme = PlayerInput::KeyboardSchemes.at(playerIndex);
    // Set for every source, before any pairing, because another player's fire key can clash with
    // this player's parry key whatever this player fires with.
    input.KeepParryOffFireKeys(IsAnyPlayersFireKey);
    switch (assignment.source) {
        case Source::None: PairDefaultKeys(input, scheme); break;
        case Source::Touchscreen: break; // the touch controls press its virtual button
        case Source::Keyboard:
            input.Pair(scheme, {Input::Keys().id});
            input.ConfigureExclusiveFireBinding(scheme, assignment.controlPath);
            break;
        case Source::Mouse:
            // Pairs the keyboard as well as the pointer, so keys in the same scheme work beside
            // the claimed mouse control.
            input.Pair(scheme, {Input::Keys().id, Input::Pointer().id});
            input.ConfigureExclusiveFireBinding(scheme, assignment.controlPath);
            break;
        case Source::Gamepad:
            // Paired by id even if the gamepad is missing; the default keys are then tried on top
            // of it.
            input.Pair(PlayerInput::GamepadScheme, {assignment.deviceId});
            if (IsConnectedGamepad(assignment.deviceId)) break;
            PairDefaultKeys(input, scheme);
            return false;
    }
    return true;
}

} // namespace Wexmoral::TwoD
