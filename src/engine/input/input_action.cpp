/*
 * Answers whether an action is held, pressed or released by polling the controls that its bindings
 * resolve to. Controls() turns paths into pointers and keeps them until the device count changes;
 * edits to bindings or pairing reset the stored count to force a new search. The queries call it
 * first and then read the cached list. Overrides are saved as JSON, keyed by binding index.
 */
#include "engine/input/input_action.h"

#include <nlohmann/json.hpp>

#include "engine/base/json_number.h"
#include "engine/base/json_parse.h"
#include "engine/input/input.h"

namespace Wexmoral {
namespace {

// A release without a press this frame means the control was down before. A tap within one frame
// sets both flags and does not count.
bool WasHeldLastFrame(const InputButton* control) {
    return !control->pressed && (control->held || control->released);
}

} // namespace

std::string InputAction::Binding::DisplayName() const {
    const std::string& wanted = EffectivePath();
    // A pad's controls have names even while no pad has been seen.
    const Gamepad anyPad(0, {});
    if (const InputButton* control = anyPad.Find(wanted)) return control->displayName;
    for (const InputDevice* device : Input::Devices()) {
        if (const InputButton* control = device->Find(wanted)) return control->displayName;
    }
    return wanted;
}

void InputAction::AddBinding(std::string path, std::string scheme) {
    bindings.push_back({std::move(path), std::move(scheme)});
    // Input has at least three devices, so zero never matches and the next Controls() call
    // searches again.
    resolvedDeviceCount = 0;
}

void InputAction::OverrideBinding(std::size_t index, std::optional<std::string> path) {
    bindings.at(index).overridePath = std::move(path);
    resolvedDeviceCount = 0;
}

std::string InputAction::OverridesAsJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t index = 0; index < bindings.size(); ++index) {
        if (const auto& path = bindings[index].overridePath) list.push_back({{"binding", index}, {"path", *path}});
    }
    return list.dump();
}

bool InputAction::LoadOverrides(std::string_view json, std::string& problem) {
    // Gathered here first, so that a bad entry leaves the bindings untouched. Places without an
    // entry stay empty, which clears their override below.
    std::vector<std::optional<std::string>> paths(bindings.size());
    try {
        for (const auto& entry : ParseJson(json).get<nlohmann::json::array_t>()) {
            // Another version of the game may have had more bindings.
            const int index = WholeNumber<int>(entry.at("binding"), "binding");
            if (index >= 0 && index < std::ssize(paths)) paths[index] = entry.at("path").get<std::string>();
        }
    } catch (const nlohmann::json::exception& error) {
        problem = error.what();
        return false;
    } catch (const JsonNumberError& error) {
        problem = error.what();
        return false;
    }
    for (std::size_t index = 0; index < paths.size(); ++index) OverrideBinding(index, std::move(paths[index]));
    return true;
}

void InputAction::Pair(std::string scheme, std::vector<int> deviceIds) {
    activeScheme = std::move(scheme);
    pairedDevices = std::move(deviceIds);
    resolvedDeviceCount = 0;
}

const std::vector<const InputButton*>& InputAction::Controls() const {
    // Stores the new count while comparing the old one. Unplugging does not change the count, so
    // an unplugged pad's controls remain in the list.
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
    // With two controls bound, pressing the second while the first stays held gives null, because
    // the action is already down.
    if (!enabled || std::ranges::any_of(Controls(), WasHeldLastFrame)) return nullptr;
    const auto control = std::ranges::find_if(controls, &InputButton::pressed);
    return control == controls.end() ? nullptr : *control;
}

bool InputAction::Released() const {
    // With two controls held, letting go of one gives false because the other is still held;
    // letting go of that one later gives true.
    const auto stillHeld = [](const InputButton* control) { return control->held && !control->released; };
    return enabled && std::ranges::any_of(Controls(), &InputButton::released) &&
           std::ranges::none_of(controls, stillHeld);
}

} // namespace Wexmoral
