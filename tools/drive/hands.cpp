/*
 * Turns the moves of a player's hands into events posted to Input. SetButton and SetPointer only
 * post; Tap and ClickAt also step the driver after the press and again after the release, so that
 * the game gets to see both states. Pads live in driver.pads under the script's own numbers.
 */
#include "hands.h"

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_rect.h"

namespace Wexmoral::Drive {

void SetButton(const InputButton& button, bool down) {
    Input::Get().PostButton(button.device->id, button.code, down);
}

void Tap(Driver& driver, const InputButton& button) {
    for (const bool down : {true, false}) {
        SetButton(button, down);
        driver.Step();
    }
}

void SetPointer(Vec2 position, bool down) {
    // Below zero, so that it never clashes with the touch command's fingers, which count from 0.
    constexpr std::int64_t PointingFinger = -1;
    Input& input = Input::Get();
    if (Application::IsPhone()) {
        return down ? input.PostTouchBegin(PointingFinger, position) : input.PostTouchEnd(PointingFinger, position);
    }
    // The position goes first, so that the press lands there and not where the pointer was before.
    input.PostMousePosition(position);
    SetButton(Input::Pointer()[MouseButton::Left], down);
}

void ClickAt(Driver& driver, Vec2 position) {
    for (const bool down : {true, false}) {
        SetPointer(position, down);
        driver.Step();
    }
}

Vec2 ScreenCenterOf(const SceneObject& object) {
    if (const UiRect* rect = object.Get<UiRect>()) return rect->ScreenRect().Center();
    if (const Camera* camera = Camera::Main()) return camera->WorldToScreen(object.Position());
    throw CommandError("'" + object.Name() + "' is nowhere on the screen");
}

const InputDevice& PlugPad(Driver& driver, int number, GamepadLabels labels) {
    if (!driver.pads.contains(number))
        driver.pads[number] = Input::Get().ConnectGamepad("pad " + std::to_string(number), labels);
    return *Input::FindDevice(driver.pads[number]);
}

void UnplugPad(Driver& driver, int number) {
    // Extracting takes the entry out of the map, so unplugging the same number twice does nothing
    // the second time.
    if (const auto pad = driver.pads.extract(number)) Input::Get().DisconnectGamepad(pad.mapped());
}

} // namespace Wexmoral::Drive
