#pragma once

#include <optional>
#include <vector>

#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "feel/effects/screen/visual_preset.h"
#include "ui/foundation/debug_panel_frame.h"

namespace Wexmoral::TwoD {

/// Applies a visual preset to the camera's bloom and the shared neon materials: the shipped one when it is created,
/// and with the debug switch any other, from a panel that F3 or the phone's debug menu opens.
class VisualDebugTuning2D final : public Component {
public:
    static constexpr int DefaultPresetIndex = 1;

    /// The fighters' bodies and shields take their global tuning from this.
    static inline Signal<const VisualPreset&> PresetApplied;

    int ActivePresetIndex() const { return activePresetIndex; }
    /// An index outside the table gives the first preset; without the debug switch every index gives the default.
    void ApplyPreset(int index);

    /// Debug switch only.
    void TogglePanel();
    bool PanelOpen() const { return panel && panel->IsOpen(); }

private:
    void OnCreate() override;
    void OnEnable() override { ApplyPreset(activePresetIndex); }
    void OnUpdate() override;
    void OnDestroy() override;

    void BuildPanel();
    void RefreshPanel();

    int activePresetIndex = DefaultPresetIndex;
    std::optional<UI::DebugPanelFrame> panel;
    std::vector<Ref<Button>> presetButtons;
    Ref<Label> statusText;
};

} // namespace Wexmoral::TwoD
