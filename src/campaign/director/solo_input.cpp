/*
 * Answers questions about the current frame's input by scanning device buttons with one of two
 * tests, gone down or down at all. Touch platforms look at fingers alone; elsewhere the left mouse
 * button, the keys and the gamepads are checked. The functions keep no state of their own, so
 * callers that need a press followed by a release must remember the press themselves.
 */
#include "campaign/director/solo_input.h"

#include "engine/input/input.h"
#include "engine/ui/number_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/runtime_ui_platform.h"

namespace Wexmoral::TwoD {
namespace {

bool AnyKeyHeld(std::initializer_list<Key> keys) {
    return std::ranges::any_of(keys, Input::Held);
}

using ButtonTest = bool (*)(const InputButton&);

bool WentDown(const InputButton& button) {
    return button.pressed;
}

/// Held, or pressed this frame: a tap shorter than a frame is down for that frame too.
bool IsDown(const InputButton& button) {
    return button.held || button.pressed;
}

// Stick directions are listed among a gamepad's buttons, and skipping them keeps a tilted stick
// from counting as a press. The result points into the device's own list and is null when nothing
// matches.
const InputButton* FindOn(const InputDevice& device, ButtonTest test) {
    const auto found = std::ranges::find_if(device.buttons, [&](const InputButton& button) {
        return test(button) && !(device.kind == DeviceKind::Gamepad && Gamepad::IsStickDirection(button));
    });
    return found == device.buttons.end() ? nullptr : &*found;
}

const InputButton* FindOnKeysOrPads(ButtonTest test) {
    if (const InputButton* key = FindOn(Input::Keys(), test)) return key;
    for (const Gamepad* gamepad : Input::Gamepads()) {
        if (const InputButton* button = FindOn(*gamepad, test)) return button;
    }
    return nullptr;
}

bool IsKeyboardTextInputFocused(const SceneObject& selected) {
    const NumberField* field = selected.GetInParents<NumberField>();
    return field && field->IsTakingInput();
}

// Submit and navigation keys belong to the UI only while the selected control can react. With a
// disabled button selected, Space is left to the game.
bool IsKeyboardUiCommandHeld(const SceneObject& selected) {
    using enum Key;
    const Selectable* control = selected.GetInParents<Selectable>();
    if (!control || !control->IsActiveAndEnabled() || !control->IsInteractable()) return false;
    return UiEvents::SubmitPressed() || UiEvents::MovePerformed() ||
           AnyKeyHeld({Enter, NumpadEnter, Space, Tab, LeftArrow, RightArrow, UpArrow, DownArrow});
}

} // namespace

bool SoloInput::IsSoloFireKey(Key key) {
    const auto within = [key](Key first, Key last) { return key >= first && key <= last; };
    // The ranges follow the order of the Key enum, so reordering it changes which keys fire.
    // Escape is excluded by name, whatever the first range spans.
    return (within(Key::A, Key::Slash) && key != Key::Escape) || within(Key::Insert, Key::UpArrow) ||
           within(Key::NumpadDivide, Key::IsoBackslash);
}

bool SoloInput::AnyHeld() {
    if (UI::RuntimeUiPlatform::UsesTouchUi()) return FindOn(Input::Fingers(), IsDown);
    return IsDown(Input::Pointer()[MouseButton::Left]) || FindOnKeysOrPads(IsDown);
}

const InputButton* SoloInput::FindPressed() {
    if (UI::RuntimeUiPlatform::UsesTouchUi()) return FindOn(Input::Fingers(), WentDown);
    const InputButton& click = Input::Pointer()[MouseButton::Left];
    // A click on a control does not end the search: a key or gamepad button pressed in the same
    // frame is still found.
    return click.pressed && !IsMouseFireOverUi() ? &click : FindOnKeysOrPads(WentDown);
}

const Touch* SoloInput::FindParentTouch(const InputButton& control) {
    const auto& touches = Input::Fingers().touches;
    // Matches by address, so the control must be the touch's own button, as FindPressed returns
    // it, and not a copy.
    const auto found = std::ranges::find(touches, &control, &Touch::press);
    return found == touches.end() ? nullptr : &*found;
}

bool SoloInput::IsStartInputOverUi(Vec2 screenPosition) {
    return UiEvents::IsOverControl(screenPosition);
}

bool SoloInput::IsMouseFireOverUi() {
    const InputButton& click = Input::Pointer()[MouseButton::Left];
    // The release counts too, so a click that ends on a control still belongs to the UI in its
    // last frame.
    return (click.held || click.pressed || click.released) && IsStartInputOverUi(Input::Pointer().position);
}

bool SoloInput::HasSystemShortcutModifier() {
    using enum Key;
    return AnyKeyHeld({LeftCtrl, RightCtrl, LeftAlt, RightAlt, LeftMeta, RightMeta});
}

bool SoloInput::IsDesktopInputTaken() {
    const SceneObject* selected = UiEvents::Selected();
    // The selection may be null, and then only the mouse and the window's focus decide.
    if (selected && (IsKeyboardTextInputFocused(*selected) || IsKeyboardUiCommandHeld(*selected))) return true;
    return IsMouseFireOverUi() || !Application::HasFocus();
}

} // namespace Wexmoral::TwoD
