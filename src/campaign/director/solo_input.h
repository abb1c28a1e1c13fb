#pragma once

#include "engine/input/devices.h"

namespace Wexmoral::TwoD {

/// What the solo player is doing with the devices this frame. Fingers count on a phone, all else on a desktop.
namespace SoloInput {

/// Modifiers, locks, function keys and Escape never fire.
bool IsSoloFireKey(Key key);

/// A finger, the left mouse button, a key or a gamepad button, held or gone down this frame; not a stick.
bool AnyHeld();
/// The first of those that went down this frame, unless it is a click on a control.
const InputButton* FindPressed();
/// Nothing for a control that is not a finger.
const Touch* FindParentTouch(const InputButton& control);

/// Whether a control that can be selected lies there. Backdrops and pictures do not count.
bool IsStartInputOverUi(Vec2 screenPosition);
bool IsMouseFireOverUi();
bool HasSystemShortcutModifier();
/// The keys or the mouse are meant for the UI, or for another window.
bool IsDesktopInputTaken();

} // namespace SoloInput

} // namespace Wexmoral::TwoD
