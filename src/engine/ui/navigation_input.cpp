/*
 * Turns key and gamepad state into at most one move a frame, plus submit and cancel. Read clears
 * the last result, looks for a new press in the direction table, and otherwise repeats the
 * direction still held. Repeats run on unscaled time, so a changed time scale does not alter their
 * pace.
 */
#include "engine/ui/navigation_input.h"

#include "engine/input/input.h"
#include "engine/scene/time.h"

namespace Wexmoral {
namespace {

struct DirectionControls {
    Vec2 direction;
    Key key;
    PadButton dpad;
    PadButton stick;
};

constexpr DirectionControls Directions[] = {
    {Vec2::Left, Key::LeftArrow, PadButton::DpadLeft, PadButton::LeftStickLeft},
    {Vec2::Right, Key::RightArrow, PadButton::DpadRight, PadButton::LeftStickRight},
    {Vec2::Up, Key::UpArrow, PadButton::DpadUp, PadButton::LeftStickUp},
    {Vec2::Down, Key::DownArrow, PadButton::DpadDown, PadButton::LeftStickDown},
};

using ButtonState = bool InputButton::*;

bool OnAnyPad(PadButton button, ButtonState state) {
    return std::ranges::any_of(Input::Gamepads(), [&](const Gamepad* pad) { return (*pad)[button].*state; });
}

bool OnAnyDevice(const DirectionControls& controls, ButtonState state) {
    return Input::Keys()[controls.key].*state || OnAnyPad(controls.dpad, state) || OnAnyPad(controls.stick, state);
}

} // namespace

void NavigationInput::Read() {
    submit = Input::Pressed(Key::Enter) || Input::Pressed(Key::NumpadEnter) || Input::Pressed(Key::Space) ||
             OnAnyPad(PadButton::South, &InputButton::pressed);
    cancel = Input::Pressed(Key::Escape) || OnAnyPad(PadButton::East, &InputButton::pressed);

    move.reset();
    for (const DirectionControls& controls : Directions) {
        if (OnAnyDevice(controls, &InputButton::pressed)) {
            // Directions pressed in the same frame overwrite each other, so the last in the table
            // wins. Releasing it does not bring back another one still held.
            move = heldDirection = controls.direction;
            nextRepeatTime = Time::UnscaledNow() + RepeatDelay;
        } else if (heldDirection == controls.direction && !OnAnyDevice(controls, &InputButton::held)) {
            heldDirection.reset();
        }
    }
    if (heldDirection && Time::UnscaledNow() >= nextRepeatTime) {
        move = heldDirection;
        // Counted from now, not from the moment that was due, so a long frame gives one move and
        // no burst.
        nextRepeatTime = Time::UnscaledNow() + RepeatInterval;
    }
}

} // namespace Wexmoral
