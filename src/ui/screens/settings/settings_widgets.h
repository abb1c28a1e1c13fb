#pragma once

#include "engine/ui/slider.h"
#include "ui/foundation/widgets.h"
#include "ui/screens/settings/settings_catalog.h"

/// The controls that both layouts of the settings screen use.
namespace Wexmoral::UI::SettingsWidgets {

constexpr float FontSize = 18;

/// One line that shrinks to fit.
Label& CreateCaption(Widgets::Parent parent, std::string name, Placement placement = {});
Button& CreateButton(Widgets::Parent parent, std::string name, Placement placement = {},
                     ButtonTheme theme = ButtonTheme::Secondary);

/// A slider that writes its setting as it moves.
class VolumeSlider {
public:
    /// `valueLabel` pulses as the value changes.
    VolumeSlider(Widgets::Parent parent, const VolumeSetting& setting, Label& valueLabel, Placement placement = {});

    /// The rails follow `unit`.
    void Resize(Vec2 handleSize, float unit) const;
    /// Rounded surfaces and a bright handle, for fingers.
    void ApplyPhoneTheme() const;

    Ref<Slider> slider;

private:
    Ref<Image> background;
    Ref<Image> fill;
    Ref<Image> handle;
};

} // namespace Wexmoral::UI::SettingsWidgets
