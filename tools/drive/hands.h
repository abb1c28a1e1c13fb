#pragma once

#include "driver.h"
#include "engine/input/devices.h"

namespace Wexmoral {
class SceneObject;
}

/// What a player does, through the same entrance as real devices.
namespace Wexmoral::Drive {

void SetButton(const InputButton& button, bool down);
/// Holds it for one frame.
void Tap(Driver& driver, const InputButton& button);

/// The mouse's left button, or a finger on a phone.
void SetPointer(Vec2 position, bool down);
void ClickAt(Driver& driver, Vec2 position);

Vec2 ScreenCenterOf(const SceneObject& object);

/// Plugs the script's pad of that number in, unless it is.
const InputDevice& PlugPad(Driver& driver, int number, GamepadLabels labels = GamepadLabels::Xbox);
void UnplugPad(Driver& driver, int number);

} // namespace Wexmoral::Drive
