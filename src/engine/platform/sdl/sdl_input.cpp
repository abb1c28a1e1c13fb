/*
 * Turns SDL's events into posts to Input, with mouse and finger positions converted to picture
 * pixels counted from the lower-left corner. Handle is the way in for each event. Plug enters a
 * pad in the map under SDL's instance id, button and axis events find the engine's device id
 * there, and Unplug takes it out again. Input must exist before the constructor runs, since that
 * already hands it the key labels.
 */
#include "engine/platform/sdl/sdl_input.h"

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"

namespace Wexmoral {
namespace {

// Begin, move and end of the mouse's touch share this id, which makes them one finger.
constexpr std::int64_t MouseFinger = -1;

// Pairs buttons by their place on the pad, which relies on the label hint that the constructor
// turns off. HandlePadButton drops a button that has no row here.
constexpr std::pair<SDL_GameControllerButton, PadButton> PadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::South},
    {SDL_CONTROLLER_BUTTON_B, PadButton::East},
    {SDL_CONTROLLER_BUTTON_X, PadButton::West},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::North},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Select},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStickPress},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStickPress},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
};

// A pad of a type not listed, an unknown one included, gets the Xbox labels.
GamepadLabels LabelsOf(SDL_GameController* controller) {
    switch (SDL_GameControllerGetType(controller)) {
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return GamepadLabels::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return GamepadLabels::Nintendo;
        default: return GamepadLabels::Xbox;
    }
}

/// Names the keys that type a character by what the player's layout puts on them.
void ReadKeyLabels() {
    for (const InputButton& key : Input::Keys().buttons) {
        const SDL_Keycode typed = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(key.code));
        // Arrows and function keys have codes far above 0xFF, and Enter, Tab and Escape lie below
        // the space. A key that types a Cyrillic letter, such as 0x444, is passed over too and
        // keeps the label it has.
        const bool isLatinCharacter = typed > ' ' && typed != SDLK_DELETE && typed <= 0xFF;
        if (isLatinCharacter) Input::Get().SetKeyLabel(static_cast<Key>(key.code), SDL_GetKeyName(typed));
    }
}

// Posts one press and one release however long a key is held, and turns a phone's back button into
// Escape.
void HandleKey(const SDL_KeyboardEvent& event) {
    if (event.repeat) return;
    // SDL's scancodes are USB usage ids, as the values of Key are.
    const SDL_Scancode code =
        event.keysym.scancode == SDL_SCANCODE_AC_BACK ? SDL_SCANCODE_ESCAPE : event.keysym.scancode;
    Input::Get().PostButton(Input::Keys().id, code, event.state == SDL_PRESSED);
}

void HandlePadButton(int deviceId, const SDL_ControllerButtonEvent& event) {
    for (const auto& [theirs, ours] : PadButtons) {
        if (event.button == theirs)
            Input::Get().PostButton(deviceId, static_cast<int>(ours), event.state == SDL_PRESSED);
    }
}

void HandlePadAxis(int deviceId, const SDL_ControllerAxisEvent& event) {
    if (event.axis > SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return;
    // The number is taken over as it is, so PadAxis must keep SDL's order of axes.
    const auto axis = static_cast<PadAxis>(event.axis);
    // The range is lopsided: -32768 / 32767 falls just below -1, hence the clamp. SDL counts a
    // stick's y downward, so the next line flips it to make up positive.
    const float value = Clamp(event.value / static_cast<float>(SDL_JOYSTICK_AXIS_MAX), -1, 1);
    Input::Get().PostAxis(deviceId, axis, axis == PadAxis::LeftY || axis == PadAxis::RightY ? -value : value);
}

} // namespace

SdlInput::SdlInput(SDL_Window& source) : window(source) {
    // Without this, games that hold keys down wake the input method of Chinese, Japanese and Korean desktops.
    SDL_StopTextInput();
    // Otherwise SDL would also make mouse events out of touches, and one tap would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Otherwise a Nintendo pad reports its buttons by their letters, and the south one would be east.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // SDL then queues an added event for each pad that is already connected, so those come in
    // through Plug as well.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    ReadKeyLabels();
}

SdlInput::~SdlInput() {
    // The pads are closed while their subsystem still runs.
    for (const auto& [instance, pad] : pads) SDL_GameControllerClose(pad.controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::Handle(const SDL_Event& event) {
    Input& input = Input::Get();
    switch (event.type) {
        case SDL_KEYMAPCHANGED: return ReadKeyLabels();
        case SDL_KEYDOWN:
        case SDL_KEYUP: return HandleKey(event.key);
        case SDL_MOUSEMOTION: {
            const Vec2 position = ToScreen(event.motion.x, event.motion.y);
            return Application::IsPhone() ? input.PostTouchMove(MouseFinger, position)
                                          : input.PostMousePosition(position);
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return HandleMouseButton(event.button);
        case SDL_MOUSEWHEEL: return input.PostScroll({event.wheel.preciseX, event.wheel.preciseY});
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return HandleFinger(event.tfinger);
        // Here `which` is an index into the devices connected now. In the other pad events it is
        // the instance id, the key of `pads`.
        case SDL_CONTROLLERDEVICEADDED: return Plug(event.cdevice.which);
        case SDL_CONTROLLERDEVICEREMOVED: return Unplug(event.cdevice.which);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: return HandlePadButton(DeviceIdOf(event.cbutton.which), event.cbutton);
        case SDL_CONTROLLERAXISMOTION: return HandlePadAxis(DeviceIdOf(event.caxis.which), event.caxis);
        default: return;
    }
}

Vec2 SdlInput::ToScreen(int windowX, int windowY) const {
    int width = 1, height = 1;
    SDL_GetWindowSize(&window, &width, &height);
    // The half aims at the middle of the window's pixel, and y is flipped. In an 800 by 600 window
    // showing a 1600 by 1200 picture, the top left pixel (0, 0) becomes (1, 1199).
    return Vec2{(windowX + 0.5f) / width, 1 - (windowY + 0.5f) / height} * Screen::Size();
}

void SdlInput::HandleMouseButton(const SDL_MouseButtonEvent& event) {
    Input& input = Input::Get();
    const Vec2 position = ToScreen(event.x, event.y);
    const bool down = event.state == SDL_PRESSED;
    if (Application::IsPhone()) {
        if (event.button != SDL_BUTTON_LEFT) return;
        return down ? input.PostTouchBegin(MouseFinger, position) : input.PostTouchEnd(MouseFinger, position);
    }
    // SDL numbers left, middle and right 1 to 3. A side button would index past the table below.
    if (event.button > SDL_BUTTON_RIGHT) return;
    constexpr MouseButton Buttons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right};
    // Goes first, so that Input knows where the pointer is when the button arrives.
    input.PostMousePosition(position);
    input.PostButton(Input::Pointer().id, static_cast<int>(Buttons[event.button - SDL_BUTTON_LEFT]), down);
}

void SdlInput::HandleFinger(const SDL_TouchFingerEvent& event) {
    // A trackpad's fingers are placed on the pad and not on the picture, so only touch screens
    // count.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    // SDL gives fingers as shares of the window from its top, so no window size is needed: a y of
    // 0.25 becomes 0.75 of the picture's height.
    const Vec2 position = Vec2{event.x, 1 - event.y} * Screen::Size();
    switch (event.type) {
        case SDL_FINGERDOWN: return Input::Get().PostTouchBegin(event.fingerId, position);
        case SDL_FINGERUP: return Input::Get().PostTouchEnd(event.fingerId, position);
        default: return Input::Get().PostTouchMove(event.fingerId, position);
    }
}

void SdlInput::Plug(int deviceIndex) {
    // Opening a pad again would raise SDL's reference count, which the single close in Unplug
    // would not bring back to zero.
    if (pads.contains(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
    // The id takes 32 hex digits and the closing null.
    char model[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), model, sizeof model);
    const char* serial = SDL_GameControllerGetSerial(controller);
    // The serial tells two pads of one model apart. Where SDL has none, they share an identity.
    const std::string identity = model + std::string(serial ? serial : "");
    pads[SDL_JoystickInstanceID(joystick)] = {controller, Input::Get().ConnectGamepad(identity, LabelsOf(controller))};
}

void SdlInput::Unplug(SDL_JoystickID instance) {
    // Extracting removes the entry and hands it over in one step, and yields nothing for a pad
    // that was never opened.
    if (const auto pad = pads.extract(instance)) {
        Input::Get().DisconnectGamepad(pad.mapped().deviceId);
        SDL_GameControllerClose(pad.mapped().controller);
    }
}

int SdlInput::DeviceIdOf(SDL_JoystickID instance) const {
    const auto pad = pads.find(instance);
    // Events of a pad that is not in the map are posted under device 0.
    return pad == pads.end() ? 0 : pad->second.deviceId;
}

} // namespace Wexmoral
