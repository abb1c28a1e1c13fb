#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/keys.h"
#include "engine/math/vec2.h"

namespace Wexmoral {

class InputDevice;

enum class DeviceKind { Keyboard, Mouse, Gamepad, Touchscreen };

/// How a pad's maker prints its buttons. The buttons themselves go by position on every pad.
enum class GamepadLabels { Xbox, PlayStation, Nintendo };

/// A key, a button or a finger. It lives as long as the engine, so a pointer to it can be kept.
struct InputButton {
    /// "<Keyboard>/space"
    std::string Path() const;
    /// Edges are latched: a press and a release within one frame both report.
    void Set(bool down);

    const InputDevice* device;
    int code; ///< its Key, MouseButton, PadButton or touch slot
    std::string name;
    std::string displayName;
    bool held = false;
    bool pressed = false;  ///< went down this frame
    bool released = false; ///< went up this frame
};

class InputDevice {
public:
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    /// The control at a path of this kind of device, or of that bare name. Case is ignored.
    const InputButton* Find(std::string_view path) const;
    bool AnyHeld() const;

    const DeviceKind kind;
    /// Non-zero, and the same for as long as the game runs.
    const int id;
    bool connected = true;
    std::vector<InputButton> buttons;

protected:
    InputDevice(DeviceKind deviceKind, int deviceId) : kind(deviceKind), id(deviceId) {}
    ~InputDevice() = default;

    void AddButton(int code, std::string name, std::string displayName);
};

class Keyboard final : public InputDevice {
public:
    explicit Keyboard(int deviceId);

    const InputButton& operator[](Key key) const;
};

class Mouse final : public InputDevice {
public:
    explicit Mouse(int deviceId);

    const InputButton& operator[](MouseButton button) const { return buttons[static_cast<int>(button)]; }

    Vec2 position{-1, -1}; ///< screen pixels; off the screen until the mouse has moved
    Vec2 scroll;           ///< wheel notches this frame
};

class Gamepad final : public InputDevice {
public:
    Gamepad(int deviceId, std::string hardwareIdentity, GamepadLabels printedLabels = GamepadLabels::Xbox);

    const InputButton& operator[](PadButton button) const { return buttons[static_cast<int>(button)]; }
    static bool IsStickDirection(const InputButton& button);

    Vec2 LeftStick() const { return {axes[0], axes[1]}; }
    Vec2 Dpad() const;
    void SetAxis(PadAxis axis, float value);

    /// Tells which pad this was when it is plugged back in.
    const std::string identity;
    /// What its buttons' display names follow.
    const GamepadLabels labels;
    std::array<float, 6> axes{};
};

struct Touch {
    /// Down, or lifted this frame.
    bool IsInUse() const { return press->held || press->released; }

    const InputButton* press = nullptr;
    int id = 0; ///< new for every touch
    Vec2 position;
    Vec2 startPosition;
    std::int64_t finger = 0; ///< the platform's name for it
};

class Touchscreen final : public InputDevice {
public:
    explicit Touchscreen(int deviceId);

    void Begin(std::int64_t finger, Vec2 position);
    void Move(std::int64_t finger, Vec2 position);
    void End(std::int64_t finger, Vec2 position);

    std::array<Touch, 10> touches;

private:
    Touch* HeldBy(std::int64_t finger);

    int lastTouchId = 0;
};

} // namespace Wexmoral
