#include "engine/input/input_action.h"

#include "engine/input/input.h"

namespace Wexmoral {
namespace {

bool WasHeldLastFrame(const InputButton* control) {
    return !control->pressed && (control->held || control->released);
}

} // namespace

void InputAction::AddBinding(std::string path, std::string scheme) {
    bindings.push_back({std::move(path), std::move(scheme)});
    resolvedDeviceCount = 0;
}

void InputAction::OverrideBinding(std::size_t index, std::string path) {
    bindings.at(index).overridePath = std::move(path);
    resolvedDeviceCount = 0;
}

void InputAction::Pair(std::string scheme, std::vector<int> deviceIds) {
    activeScheme = std::move(scheme);
    pairedDevices = std::move(deviceIds);
    resolvedDeviceCount = 0;
}

const std::vector<const InputButton*>& InputAction::Controls() const {
    if (std::exchange(resolvedDeviceCount, Input::Devices().size()) == Input::Devices().size()) return controls;
    controls.clear();
    for (const InputDevice* device : Input::Devices()) {
        if (!pairedDevices.empty() && std::ranges::count(pairedDevices, device->id) == 0) continue;
        for (const Binding& binding : bindings) {
            if (!activeScheme.empty() && !binding.scheme.empty() && binding.scheme != activeScheme) continue;
            if (const InputButton* control = device->Find(binding.EffectivePath())) controls.push_back(control);
        }
    }
    return controls;
}

bool InputAction::Held() const {
    return enabled && std::ranges::any_of(Controls(), &InputButton::held);
}

const InputButton* InputAction::PressedControl() const {
    if (!enabled || std::ranges::any_of(Controls(), WasHeldLastFrame)) return nullptr;
    const auto control = std::ranges::find_if(controls, &InputButton::pressed);
    return control == controls.end() ? nullptr : *control;
}

bool InputAction::Released() const {
    const auto stillHeld = [](const InputButton* control) { return control->held && !control->released; };
    return enabled && std::ranges::any_of(Controls(), &InputButton::released) &&
           std::ranges::none_of(controls, stillHeld);
}

} // namespace Wexmoral
