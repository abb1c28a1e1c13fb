#pragma once

#include <functional>
#include <list>
#include <vector>

#include "engine/base/service.h"
#include "engine/base/signal.h"
#include "engine/input/devices.h"

namespace Wexmoral {

/// The state of the input devices, constant within a frame.
class Input : public Service<Input> {
public:
    Input();

    // There is always one of each of these three, whether or not the machine has one.
    static const Keyboard& Keys() { return Get().keyboard; }
    static const Mouse& Pointer() { return Get().mouse; }
    static const Touchscreen& Fingers() { return Get().touchscreen; }
    static bool Pressed(Key key) { return Keys()[key].pressed; }
    static bool Held(Key key) { return Keys()[key].held; }

    /// The connected ones, in the order in which they were first seen.
    static std::vector<const Gamepad*> Gamepads();
    /// The connected one that was used last.
    static const Gamepad* CurrentGamepad();
    /// Every device ever seen, connected or not.
    static const std::vector<InputDevice*>& Devices() { return Get().devices; }
    /// Nothing when it is unknown or unplugged.
    static const InputDevice* FindDevice(int id);

    // Where the events of real and scripted devices enter. They take effect at the start of the next frame.

    /// `code` is a Key, MouseButton or PadButton of that device; an unknown one is ignored.
    void PostButton(int deviceId, int code, bool down);
    void PostMousePosition(Vec2 position);
    void PostScroll(Vec2 notches);
    void PostTouchBegin(std::int64_t finger, Vec2 position);
    void PostTouchMove(std::int64_t finger, Vec2 position);
    void PostTouchEnd(std::int64_t finger, Vec2 position);
    void PostAxis(int gamepadId, PadAxis axis, float value);
    void PostReleaseAll();
    /// Returns the device id: that of an unplugged pad of the same identity, if there is one.
    int ConnectGamepad(const std::string& identity, GamepadLabels labels = GamepadLabels::Xbox);
    void DisconnectGamepad(int id);
    /// For keyboard layouts on which the key does not bear its US letter.
    void SetKeyLabel(Key key, std::string label);

    void BeginFrame();

    /// Raised once this frame's state stands, before any component runs.
    Signal<> updated;

private:
    Gamepad* FindGamepad(int id);
    InputButton* FindButton(int deviceId, int code);

    Keyboard keyboard{1};
    Mouse mouse{2};
    Touchscreen touchscreen{3};
    std::list<Gamepad> gamepads;
    std::vector<InputDevice*> devices; ///< a device's id is its index plus one
    int lastUsedGamepad = 0;
    std::vector<std::function<void()>> events;
};

} // namespace Wexmoral
