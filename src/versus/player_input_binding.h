#pragma once

namespace Wexmoral::TwoD {

class PlayerInput;

/// Pairs a fighter with the control that its player joined with. A player without one, or whose gamepad is gone,
/// gets the slot's default key, unless another player fires with that key. False when the gamepad is gone.
bool BindPlayerInput(PlayerInput& input, int playerIndex);

} // namespace Wexmoral::TwoD
