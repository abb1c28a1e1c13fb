#pragma once

#include "ui/screens/settings/display_choice.h"
#include "ui/screens/settings/settings_widgets.h"

/// The rows of the desktop panel: a caption on the left and a control on the right, at a height `y` above its centre.
namespace Wexmoral::UI::DesktopSettings {

class Row : public Referable {
public:
    virtual ~Row() = default;

    /// Shows the setting's value, in the current language.
    virtual void Refresh() = 0;
    /// Caption and control come in from their sides.
    virtual void Reveal(float delay);
    virtual void AppendFocusLines(std::vector<std::vector<Selectable*>>& lines) const { lines.push_back({control}); }

protected:
    Row(UiRect& panel, const std::string& name, float y);

    Ref<Label> caption;
    Ref<Selectable> control;
};

class VolumeRow final : public Row {
public:
    VolumeRow(UiRect& panel, const VolumeSetting& volume, float y);
    void Refresh() override;

private:
    const VolumeSetting& setting;
    Ref<Slider> slider;
};

/// A row whose control is a button that bears the value.
class ButtonRow : public Row {
protected:
    ButtonRow(UiRect& panel, const std::string& name, float y);

    Ref<Button> button;

private:
    virtual void OnClick() = 0;
};

class SwitchRow final : public ButtonRow {
public:
    enum class Feedback { Quiet, Animated };

    SwitchRow(UiRect& panel, const SwitchSetting& flag, float y, Feedback onClick);
    void Refresh() override;

private:
    void OnClick() override;
    void AnimateStateChange();

    const SwitchSetting& setting;
    Feedback feedback;
    Ref<Image> indicator;
};

class ChoiceRow final : public ButtonRow {
public:
    ChoiceRow(UiRect& panel, const ChoiceSetting& choice, float y);
    void Refresh() override;

private:
    void OnClick() override;

    const ChoiceSetting& setting;
};

/// The display mode, and under it the resolution and the button that applies both.
class DisplayRows final : public ButtonRow {
public:
    DisplayRows(UiRect& panel, float y);
    void Refresh() override;
    /// Also forgets a choice that was never applied.
    void Reveal(float delay) override;
    void AppendFocusLines(std::vector<std::vector<Selectable*>>& lines) const override;

private:
    void OnClick() override;
    void ChangeResolution(int direction);
    void ShowNewChoice();

    DisplayChoice choice;
    Ref<Label> resolutionLabel;
    Ref<Label> resolutionValue;
    Ref<Button> previousButton;
    Ref<Button> nextButton;
    Ref<Button> applyButton;
};

/// The entrance of the buttons at the foot of the panel.
void RevealFooterButton(Button& button);

} // namespace Wexmoral::UI::DesktopSettings
