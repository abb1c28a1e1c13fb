#pragma once

#include "engine/base/signal.h"
#include "engine/input/input_action.h"

/// The fire controls that every fighter starts from. The settings change its keyboard keys, and the fighters take the
/// change at once; a player who claimed a control of their own fires with that instead.
namespace Wexmoral::TwoD::PlayerControls {

/// Keys for each of the four keyboard players: the first is set, the second free for the player to add.
constexpr int KeyboardSlotsPerPlayer = 2;
constexpr int KeyboardPlayerCount = 4;

/// Two keys for each keyboard player in turn, then the gamepad's buttons.
InputAction& Fire();

/// The player gave a key of `Fire` another control, which the fighters in play are to follow.
inline Signal<> Changed;

/// Of player 0..3's key slot 0..1.
constexpr std::size_t KeyboardBindingIndex(int player, int slot) {
    return static_cast<std::size_t>(KeyboardSlotsPerPlayer * player + slot);
}

/// Start-up hook: the default keys again, with no change of the player's.
void ResetRuntime();

} // namespace Wexmoral::TwoD::PlayerControls
