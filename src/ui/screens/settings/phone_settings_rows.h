#pragma once

#include "ui/screens/settings/settings_widgets.h"

/// The rows on the cards of the phone view. Heights are phone layout units down from the card's top.
namespace Wexmoral::UI::PhoneSettings {

class Row : public Referable {
public:
    virtual ~Row() = default;

    /// Shows the setting's value, in the current language.
    virtual void Refresh() = 0;
    virtual void Layout(float unit) = 0;

protected:
    Row(UiRect& card, const std::string& name);
    void PlaceCaption(float top, Vec2 size, float unit) const;

    Ref<Label> caption;
};

class VolumeRow final : public Row {
public:
    VolumeRow(UiRect& card, const VolumeSetting& volume, float rowTop);
    void Refresh() override;
    void Layout(float unit) override;

private:
    const VolumeSetting& setting;
    float top;
    Ref<Label> value;
    SettingsWidgets::VolumeSlider bar;
};

class SwitchRow final : public Row {
public:
    SwitchRow(UiRect& card, const SwitchSetting& flag, float rowCenter);
    void Refresh() override;
    void Layout(float unit) override;

private:
    const SwitchSetting& setting;
    float center;
    float lastUnit = 1;
    Ref<Button> button;
    Ref<Image> track;
    Ref<Image> knob;
};

/// A caption over a grid of buttons, one for each choice.
class ChoiceRow final : public Row {
public:
    struct Look {
        float captionTop;
        float buttonsTop;
        float buttonHeight;
        bool framesChoice = false;
    };

    ChoiceRow(UiRect& card, const ChoiceSetting& choice, Look rowLook);
    void Refresh() override;
    void Layout(float unit) override;

private:
    const ChoiceSetting& setting;
    Look look;
    std::vector<Ref<Button>> buttons;
};

/// A raised, rounded surface that lets pointers through.
Image& CreateSurface(Widgets::Parent parent, std::string name);
/// A button of which only the content shows.
Button& CreateBareButton(Widgets::Parent parent, std::string name);

} // namespace Wexmoral::UI::PhoneSettings
