/*
 * Notes which submit, cancel and click buttons are down at Capture, then has Update drop each one
 * as it is let go and arm the gate when none is left, at the earliest one frame later.
 */
#include "ui/menus/faces/opening_input_gate.h"

#include "engine/input/input.h"
#include "engine/scene/time.h"

namespace Wexmoral::UI {

void OpeningInputGate::Capture() {
    armed = false;
    openedFrame = Time::Frame();

    held = {&Input::Pointer()[MouseButton::Left]};
    for (const Key key : {Key::Enter, Key::NumpadEnter, Key::Space, Key::Escape}) held.push_back(&Input::Keys()[key]);
    for (const Gamepad* pad : Input::Gamepads()) {
        held.insert(held.end(), {&(*pad)[PadButton::South], &(*pad)[PadButton::East]});
    }
    for (const Touch& touch : Input::Fingers().touches) held.push_back(touch.press);
    std::erase_if(held, [](const InputButton* button) { return !button->held; });
}

bool OpeningInputGate::Update() {
    if (armed || Time::Frame() <= openedFrame) return false;
    // A button let go and pressed again within one frame is held but also released, so it still
    // leaves the list.
    std::erase_if(held, [](const InputButton* button) { return !button->held || button->released; });
    armed = held.empty();
    return armed;
}

} // namespace Wexmoral::UI
