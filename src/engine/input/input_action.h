#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/devices.h"

namespace Wexmoral {

/// A button that any of several controls can work. It is polled, and costs nothing until then.
class InputAction {
public:
    struct Binding {
        std::string path;
        std::string scheme; ///< empty belongs to every scheme
        std::optional<std::string> overridePath;

        const std::string& EffectivePath() const { return overridePath ? *overridePath : path; }
        /// The name of its control as a player knows it; empty when it is switched off.
        std::string DisplayName() const;
    };

    bool enabled = true;

    const std::vector<Binding>& Bindings() const { return bindings; }
    void AddBinding(std::string path, std::string scheme = {});
    /// An empty path switches the binding off, and no path at all takes the override away.
    void OverrideBinding(std::size_t index, std::optional<std::string> path);

    std::string OverridesAsJson() const;
    /// Replaces all overrides with saved ones. False, with nothing changed and the reason in `problem`, when the text
    /// is not such a list.
    bool LoadOverrides(std::string_view json, std::string& problem);
    bool LoadOverrides(std::string_view json) {
        std::string problem;
        return LoadOverrides(json, problem);
    }

    /// Listens only to the bindings of a scheme (empty: all) on the devices with these ids (none: all).
    void Pair(std::string scheme, std::vector<int> deviceIds);

    bool Held() const;
    /// One of its controls went down this frame while none was held.
    bool Pressed() const { return PressedControl() != nullptr; }
    const InputButton* PressedControl() const;
    /// The last of its controls went up this frame.
    bool Released() const;
    /// What its bindings come to on the paired devices.
    const std::vector<const InputButton*>& Controls() const;

private:
    std::vector<Binding> bindings;
    std::string activeScheme;
    std::vector<int> pairedDevices;

    mutable std::vector<const InputButton*> controls;
    mutable std::size_t resolvedDeviceCount = 0; ///< devices are only ever added, so this dates `controls`
};

} // namespace Wexmoral
