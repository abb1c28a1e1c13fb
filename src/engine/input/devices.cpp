/*
 * Turns what keyboards, mice, gamepads and touchscreens report into named buttons that know
 * whether they are held and whether they were pressed or released. Each device fills its list of
 * buttons in its constructor. A pad's axes and a screen's touches then drive such buttons through
 * InputButton::Set, so that a pushed stick or a finger reads like a key. Pads and touchscreens use
 * a button's code as its index in that list, while a keyboard searches for it.
 */
#include "engine/input/devices.h"

#include "engine/base/strings.h"

namespace Wexmoral {
namespace {

// Indexed by the value of DeviceKind, so the two must keep the same order.
constexpr std::string_view PathPrefixes[] = {"<Keyboard>/", "<Mouse>/", "<Gamepad>/", "<Touchscreen>/"};

// An axis lets go a little before it presses, so that a resting finger does not chatter.
constexpr float AxisPressPoint = 0.5f;
constexpr float AxisReleasePoint = 0.375f;

template <class Code>
struct ControlName {
    Code code;
    // What follows the device's prefix in a path.
    const char* name;
    const char* displayName;
};

// Letters, digits and function keys are named by rule.
// clang-format off
constexpr ControlName<Key> KeyNames[] = {
    {Key::Space, "space", "Space"}, {Key::Enter, "enter", "Enter"}, {Key::Tab, "tab", "Tab"},
    {Key::Escape, "escape", "Esc"}, {Key::Backspace, "backspace", "Backspace"},
    {Key::Backquote, "backquote", "`"}, {Key::Quote, "quote", "'"}, {Key::Semicolon, "semicolon", ";"},
    {Key::Comma, "comma", ","}, {Key::Period, "period", "."}, {Key::Slash, "slash", "/"},
    {Key::Backslash, "backslash", "\\"}, {Key::IsoBackslash, "isoBackslash", "<"},
    {Key::LeftBracket, "leftBracket", "["}, {Key::RightBracket, "rightBracket", "]"},
    {Key::Minus, "minus", "-"}, {Key::Equals, "equals", "="},
    {Key::LeftShift, "leftShift", "Left Shift"}, {Key::RightShift, "rightShift", "Right Shift"},
    {Key::LeftAlt, "leftAlt", "Left Alt"}, {Key::RightAlt, "rightAlt", "Right Alt"},
    {Key::LeftCtrl, "leftCtrl", "Left Ctrl"}, {Key::RightCtrl, "rightCtrl", "Right Ctrl"},
    {Key::LeftMeta, "leftMeta", "Left System"}, {Key::RightMeta, "rightMeta", "Right System"},
    {Key::ContextMenu, "contextMenu", "Menu"},
    {Key::LeftArrow, "leftArrow", "Left"}, {Key::RightArrow, "rightArrow", "Right"},
    {Key::UpArrow, "upArrow", "Up"}, {Key::DownArrow, "downArrow", "Down"},
    {Key::PageDown, "pageDown", "Page Down"}, {Key::PageUp, "pageUp", "Page Up"},
    {Key::Home, "home", "Home"}, {Key::End, "end", "End"},
    {Key::Insert, "insert", "Insert"}, {Key::Delete, "delete", "Delete"},
    {Key::CapsLock, "capsLock", "Caps Lock"}, {Key::NumLock, "numLock", "Num Lock"},
    {Key::PrintScreen, "printScreen", "Print Screen"}, {Key::ScrollLock, "scrollLock", "Scroll Lock"},
    {Key::Pause, "pause", "Pause"},
    {Key::NumpadEnter, "numpadEnter", "Num Enter"}, {Key::NumpadDivide, "numpadDivide", "Num /"},
    {Key::NumpadMultiply, "numpadMultiply", "Num *"}, {Key::NumpadPlus, "numpadPlus", "Num +"},
    {Key::NumpadMinus, "numpadMinus", "Num -"}, {Key::NumpadPeriod, "numpadPeriod", "Num ."},
};

/// A pad button's path name, and its display name as each family of pads prints it, by GamepadLabels.
struct PadButtonName {
    const char* name;
    std::array<const char*, 3> labels;
};

// For a control that reads the same whichever labels the pad has.
constexpr std::array<const char*, 3> Everywhere(const char* label) {
    return {label, label, label};
}

// In the order of PadButton. A face button is called a button, so that it does not read as the key of that letter.
constexpr PadButtonName PadButtonNames[] = {
    {"buttonSouth", {"A Button", "Cross", "B Button"}}, {"buttonEast", {"B Button", "Circle", "A Button"}},
    {"buttonWest", {"X Button", "Square", "Y Button"}}, {"buttonNorth", {"Y Button", "Triangle", "X Button"}},
    {"select", {"View", "Share", "Minus"}}, {"start", {"Menu", "Options", "Plus"}},
    {"leftStickPress", Everywhere("L3")}, {"rightStickPress", Everywhere("R3")},
    {"leftShoulder", {"LB", "L1", "L"}}, {"rightShoulder", {"RB", "R1", "R"}},
    {"dpad/up", Everywhere("D-Pad Up")}, {"dpad/down", Everywhere("D-Pad Down")},
    {"dpad/left", Everywhere("D-Pad Left")}, {"dpad/right", Everywhere("D-Pad Right")},
    {"leftTrigger", {"LT", "L2", "ZL"}}, {"rightTrigger", {"RT", "R2", "ZR"}},
    {"leftStick/up", Everywhere("LS Up")}, {"leftStick/down", Everywhere("LS Down")},
    {"leftStick/left", Everywhere("LS Left")}, {"leftStick/right", Everywhere("LS Right")},
    {"rightStick/up", Everywhere("RS Up")}, {"rightStick/down", Everywhere("RS Down")},
    {"rightStick/left", Everywhere("RS Left")}, {"rightStick/right", Everywhere("RS Right")},
};
// clang-format on

} // namespace

// Gives the full form that InputDevice::Find takes back, such as "<Keyboard>/space".
std::string InputButton::Path() const {
    return std::string(PathPrefixes[static_cast<int>(device->kind)]) + name;
}

// Records an edge only when the state changes, so a repeated report of a held key does not count
// as a new press. It sets the two flags and clears neither: a press and a release that both come
// before they are cleared leave both true, with the button no longer held.
void InputButton::Set(bool down) {
    if (std::exchange(held, down) != down) (down ? pressed : released) = true;
}

// The button keeps a pointer to this device, so it is good only while the device stays at the same
// address.
void InputDevice::AddButton(int code, std::string name, std::string displayName) {
    buttons.push_back({this, code, std::move(name), std::move(displayName)});
}

// Takes a path with or without this device's prefix, in any case: a keyboard finds the same button
// for "<keyboard>/SPACE" and "space". Another device's prefix is left on, so such a path matches
// no name and gives null.
const InputButton* InputDevice::Find(std::string_view path) const {
    const std::string_view prefix = PathPrefixes[static_cast<int>(kind)];
    if (EqualsIgnoreCase(path.substr(0, prefix.size()), prefix)) path.remove_prefix(prefix.size());
    const auto button = std::ranges::find_if(buttons, [&](const auto& it) { return EqualsIgnoreCase(it.name, path); });
    return button == buttons.end() ? nullptr : &*button;
}

// On a pad this counts triggers and stick directions as well, since they are buttons too.
bool InputDevice::AnyHeld() const {
    return std::ranges::any_of(buttons, &InputButton::held);
}

Keyboard::Keyboard(int deviceId) : InputDevice(DeviceKind::Keyboard, deviceId) {
    // Names a key by its distance from the first of a run, which needs the letters, digits, numpad
    // digits and function keys each to be consecutive in Key.
    const auto add = [this](Key first, int offset, std::string name, std::string displayName) {
        AddButton(static_cast<int>(first) + offset, std::move(name), std::move(displayName));
    };
    for (char i = 0; i < 26; ++i) add(Key::A, i, std::string(1, 'a' + i), std::string(1, 'A' + i));
    for (int i = 0; i < 10; ++i) {
        // The runs start at 1 and end with 0: offset 0 gives "1", and offset 9 gives (9 + 1) % 10,
        // which is "0".
        const std::string digit = std::to_string((i + 1) % 10);
        add(Key::Digit1, i, digit, digit);
        add(Key::Numpad1, i, "numpad" + digit, "Num " + digit);
    }
    for (int i = 0; i < 12; ++i) add(Key::F1, i, 'f' + std::to_string(i + 1), 'F' + std::to_string(i + 1));
    for (const auto& key : KeyNames) add(key.code, 0, key.name, key.displayName);
}

// Searches by code because the buttons stand in the order in which they were added, not that of
// Key. The key must be one that the constructor adds.
const InputButton& Keyboard::operator[](Key key) const {
    return *std::ranges::find(buttons, static_cast<int>(key), &InputButton::code);
}

Mouse::Mouse(int deviceId) : InputDevice(DeviceKind::Mouse, deviceId) {
    AddButton(static_cast<int>(MouseButton::Left), "leftButton", "Left Button");
    AddButton(static_cast<int>(MouseButton::Right), "rightButton", "Right Button");
    AddButton(static_cast<int>(MouseButton::Middle), "middleButton", "Middle Button");
}

Gamepad::Gamepad(int deviceId, std::string hardwareIdentity, GamepadLabels printedLabels)
    : InputDevice(DeviceKind::Gamepad, deviceId), identity(std::move(hardwareIdentity)), labels(printedLabels) {
    // The size before each addition is the new button's code, so code and index agree, and SetAxis
    // relies on that. The labels change only the display name; paths are the same for every pad.
    for (const auto& [name, displayNames] : PadButtonNames)
        AddButton(static_cast<int>(buttons.size()), name, displayNames[static_cast<int>(labels)]);
}

// The stick directions close the table, after the triggers, so one comparison tells them apart:
// codes 0 to 15 are the other buttons and 16 to 23 the directions. The kind is checked first
// because other devices number their codes separately.
bool Gamepad::IsStickDirection(const InputButton& button) {
    return button.device->kind == DeviceKind::Gamepad && button.code >= static_cast<int>(PadButton::LeftStickUp);
}

// Opposite directions cancel out, and up is positive. A diagonal gives (1, 1), which is longer
// than 1, as nothing normalises it.
Vec2 Gamepad::Dpad() const {
    const auto value = [this](PadButton button) { return (*this)[button].held ? 1.0f : 0.0f; };
    using enum PadButton;
    return {value(DpadRight) - value(DpadLeft), value(DpadUp) - value(DpadDown)};
}

// Keeps the raw value for those who read the axis, and derives the held state of its buttons from
// the same value.
void Gamepad::SetAxis(PadAxis axis, float value) {
    axes[static_cast<int>(axis)] = value;
    const auto drive = [this](PadButton code, float travel) {
        InputButton& button = buttons[static_cast<int>(code)];
        // The threshold depends on the present state: at 0.45 a held button stays held, as that is
        // above 0.375, while one that is up stays up until 0.5.
        button.Set(travel >= (button.held ? AxisReleasePoint : AxisPressPoint));
    };
    // Both directions hear of each value, so a stick that jumps from right to left within one
    // report, say to -0.8, lets go of the right and presses the left. The two cannot be held
    // together, as one travel is the negative of the other.
    const auto driveBoth = [&](PadButton positive, PadButton negative) {
        drive(positive, value);
        drive(negative, -value);
    };
    switch (axis) {
        case PadAxis::LeftX: return driveBoth(PadButton::LeftStickRight, PadButton::LeftStickLeft);
        // Up is the positive end, so the caller has to flip a device whose values grow downwards.
        case PadAxis::LeftY: return driveBoth(PadButton::LeftStickUp, PadButton::LeftStickDown);
        case PadAxis::RightX: return driveBoth(PadButton::RightStickRight, PadButton::RightStickLeft);
        case PadAxis::RightY: return driveBoth(PadButton::RightStickUp, PadButton::RightStickDown);
        case PadAxis::LeftTrigger: return drive(PadButton::LeftTrigger, value);
        case PadAxis::RightTrigger: return drive(PadButton::RightTrigger, value);
    }
}

Touchscreen::Touchscreen(int deviceId) : InputDevice(DeviceKind::Touchscreen, deviceId) {
    const int slots = static_cast<int>(touches.size());
    for (int slot = 0; slot < slots; ++slot) AddButton(slot, "touch" + std::to_string(slot) + "/press", "Touch");
    // Taken only once all the buttons are in the list, since adding another can move those before
    // it. Each slot keeps its button from here on.
    for (int slot = 0; slot < slots; ++slot) touches[slot].press = &buttons[slot];
}

// Asks for a held press as well as the finger, because a slot keeps its finger's number after the
// touch ends. Null when that finger is not down.
Touch* Touchscreen::HeldBy(std::int64_t finger) {
    const auto touch =
        std::ranges::find_if(touches, [&](const Touch& it) { return it.press->held && it.finger == finger; });
    return touch == touches.end() ? nullptr : &*touch;
}

void Touchscreen::Begin(std::int64_t finger, Vec2 position) {
    const auto free = std::ranges::find_if_not(touches, &Touch::IsInUse);
    // A touch beyond the last free slot is dropped, and so is a second start of a finger that is
    // already down. The later moves and the end of a dropped touch find no slot and do nothing.
    if (free == touches.end() || HeldBy(finger)) return;
    *free = {free->press, ++lastTouchId, position, position, finger};
    buttons[free->press->code].Set(true);
}

void Touchscreen::Move(std::int64_t finger, Vec2 position) {
    if (Touch* touch = HeldBy(finger)) touch->position = position;
}

// Moves first: once the button is up, HeldBy no longer finds the finger, and the place where it
// lifted would be lost.
void Touchscreen::End(std::int64_t finger, Vec2 position) {
    Move(finger, position);
    if (const Touch* touch = HeldBy(finger)) buttons[touch->press->code].Set(false);
}

} // namespace Wexmoral
