/*
 * Queues input events as closures and applies them together at the start of a frame, so that
 * buttons and axes hold still while the frame runs. The Post methods only append; BeginFrame
 * clears the last frame's edges and scroll, runs the queue in order and then raises the signal.
 * Connecting a pad and relabelling a key act at once instead.
 */
#include "engine/input/input.h"

namespace Wexmoral {
namespace {

void ReleaseButtons(InputDevice& device) {
    for (InputButton& button : device.buttons) button.Set(false);
}

} // namespace

// The order must match the ids 1, 2 and 3 of these members, since a device is looked up at index
// id - 1.
Input::Input() : devices{&keyboard, &mouse, &touchscreen} {}

std::vector<const Gamepad*> Input::Gamepads() {
    std::vector<const Gamepad*> connected;
    for (const Gamepad& gamepad : Get().gamepads) {
        if (gamepad.connected) connected.push_back(&gamepad);
    }
    return connected;
}

const Gamepad* Input::CurrentGamepad() {
    // The stored id starts at 0, which no pad has, so before any use the choice falls to the
    // connected pad that was first seen latest.
    if (const Gamepad* last = Get().FindGamepad(Get().lastUsedGamepad); last && last->connected) return last;
    const auto connected = Gamepads();
    return connected.empty() ? nullptr : connected.back();
}

const InputDevice* Input::FindDevice(int id) {
    const auto& devices = Devices();
    return id >= 1 && id <= std::ssize(devices) && devices[id - 1]->connected ? devices[id - 1] : nullptr;
}

Gamepad* Input::FindGamepad(int id) {
    const auto gamepad = std::ranges::find(gamepads, id, &Gamepad::id);
    return gamepad == gamepads.end() ? nullptr : &*gamepad;
}

InputButton* Input::FindButton(int deviceId, int code) {
    // An unplugged device is refused here, so button events still queued for it are dropped.
    if (!FindDevice(deviceId)) return nullptr;
    auto& buttons = devices[deviceId - 1]->buttons;
    const auto button = std::ranges::find(buttons, code, &InputButton::code);
    return button == buttons.end() ? nullptr : &*button;
}

void Input::PostButton(int deviceId, int code, bool down) {
    events.push_back([=, this] {
        if (InputButton* button = FindButton(deviceId, code)) button->Set(down);
        if (down && FindGamepad(deviceId)) lastUsedGamepad = deviceId;
    });
}

void Input::PostMousePosition(Vec2 position) {
    events.push_back([=, this] { mouse.position = position; });
}

void Input::PostScroll(Vec2 notches) {
    events.push_back([=, this] { mouse.scroll += notches; });
}

void Input::PostTouchBegin(std::int64_t finger, Vec2 position) {
    events.push_back([=, this] { touchscreen.Begin(finger, position); });
}

void Input::PostTouchMove(std::int64_t finger, Vec2 position) {
    events.push_back([=, this] { touchscreen.Move(finger, position); });
}

void Input::PostTouchEnd(std::int64_t finger, Vec2 position) {
    events.push_back([=, this] { touchscreen.End(finger, position); });
}

void Input::PostAxis(int gamepadId, PadAxis axis, float value) {
    events.push_back([=, this] {
        Gamepad* gamepad = FindGamepad(gamepadId);
        if (!gamepad || !gamepad->connected) return;
        gamepad->SetAxis(axis, value);
        if (gamepad->AnyHeld()) lastUsedGamepad = gamepadId;
    });
}

void Input::PostReleaseAll() {
    events.push_back([this] {
        for (InputDevice* device : devices) ReleaseButtons(*device);
        for (Gamepad& gamepad : gamepads) gamepad.axes = {};
    });
}

int Input::ConnectGamepad(const std::string& identity, GamepadLabels labels) {
    for (Gamepad& gamepad : gamepads) {
        if (gamepad.connected || gamepad.identity != identity) continue;
        gamepad.connected = true;
        return gamepad.id;
    }
    // With only the three fixed devices present, the first pad gets id 4. A list does not move its
    // elements, so the pointers kept in devices stay good.
    return devices.emplace_back(&gamepads.emplace_back(static_cast<int>(devices.size()) + 1, identity, labels))->id;
}

void Input::DisconnectGamepad(int id) {
    Gamepad* gamepad = FindGamepad(id);
    if (!gamepad) return;
    gamepad->connected = false;
    // Works on the pad directly, because FindButton refuses it once it is unplugged. Being queued,
    // the releases show up as edges of the next frame.
    events.push_back([gamepad] {
        ReleaseButtons(*gamepad);
        gamepad->axes = {};
    });
}

void Input::SetKeyLabel(Key key, std::string label) {
    if (InputButton* button = FindButton(keyboard.id, static_cast<int>(key))) button->displayName = std::move(label);
}

void Input::BeginFrame() {
    for (InputDevice* device : devices) {
        for (InputButton& button : device->buttons) button.pressed = button.released = false;
    }
    mouse.scroll = {};
    // The queue is emptied before it runs, so an event posted meanwhile waits for the next frame.
    for (const auto& event : std::exchange(events, {})) event();
    updated.Emit();
}

} // namespace Wexmoral
