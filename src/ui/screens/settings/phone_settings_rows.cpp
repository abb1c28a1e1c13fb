/*
 * Puts settings on the phone cards as rows: a caption with a slider, a switch or a grid of choice
 * buttons. Refresh pulls the value and the translated texts from the setting into the controls,
 * and a click on a switch or choice writes the setting and then calls Refresh, so the setting
 * stays the source of what is shown. Layout places the same controls from constants in phone
 * units, scaled by `unit`. The rows hold references to their settings, which must therefore
 * outlive them.
 */
#include "ui/screens/settings/phone_settings_rows.h"

#include "ui/foundation/game_localization.h"
#include "ui/foundation/portrait_menu_layout.h"

namespace Wexmoral::UI::PhoneSettings {
namespace {

using PortraitMenuLayout::Font;
using PortraitMenuLayout::Place;

constexpr float Padding = 16;
// Three choice buttons fill it exactly: 2 * 105 + 100 = 310.
constexpr float RowWidth = 310;
constexpr float CaptionFontSize = 17, ValueFontSize = 16, ChoiceFontSize = 14;

constexpr Vec2 VolumeCaptionSize{234, 24}, VolumeValueSize{72, 24}, SliderSize{RowWidth, 48}, HandleSize{26, 26};
constexpr float SliderDrop = 30;

constexpr Vec2 SwitchCaptionSize{206, 28}, SwitchButtonSize{92, 48}, TrackSize{52, 28}, KnobSize{24, 24};
constexpr float SwitchInset = 12, TrackInset = 4;
// The knob is 24 wide in a track of 52, so both ends leave a margin of 2: 52 - 26 - 24 = 2.
constexpr float KnobOffX = 2, KnobOnX = 26;

constexpr Vec2 ChoiceCaptionSize{RowWidth, 24};
constexpr float ChoiceWidth = 100;
constexpr Vec2 ChoicePitch{105, -52};
constexpr std::size_t ChoiceColumns = 3;

} // namespace

Image& CreateSurface(Widgets::Parent parent, std::string name) {
    Image& surface = Widgets::CreatePanel(parent, std::move(name), {}, Palette::RaisedPanel);
    // A switch's track is such a surface on top of its button, and must not take the click from
    // it.
    surface.raycastTarget = false;
    return surface;
}

Button& CreateBareButton(Widgets::Parent parent, std::string name) {
    Button& button = SettingsWidgets::CreateButton(parent, std::move(name));
    UiMotion::SetButtonPalette(button, Color::Clear, Palette::Paper);
    // Clearing the colour alone would leave the button's shadows visible.
    for (UiShadow* shadow : button.Object().GetAll<UiShadow>()) shadow->SetEnabled(false);
    return button;
}

Row::Row(UiRect& card, const std::string& name) : caption(SettingsWidgets::CreateCaption(card, name + "Label")) {
    caption->style.alignment = Align::Left;
}

void Row::PlaceCaption(float top, Vec2 size, float unit) const {
    Place(caption->Layout(), Align::TopLeft, {Padding, -top}, size, unit);
    Font(*caption, CaptionFontSize, unit);
}

VolumeRow::VolumeRow(UiRect& card, const VolumeSetting& volume, float rowTop)
    : Row(card, std::string(volume.name) + "Volume"),
      setting(volume),
      top(rowTop),
      value(SettingsWidgets::CreateCaption(card, fmt::format("Mobile{}Value", volume.name))),
      bar(card, volume, *value) {
    value->style.alignment = Align::Right;
    bar.ApplyPhoneTheme();
    bar.slider->valueChanged.Connect(*this, [this](float) { Refresh(); });
}

void VolumeRow::Refresh() {
    // Set without a notification, since the slider's change event is connected to Refresh and
    // would call it again.
    bar.slider->SetValueWithoutNotify(setting.read());
    caption->text = GameLocalization::Get(setting.captionKey);
    value->text = SettingsCatalog::DescribeVolume(setting.read());
}

void VolumeRow::Layout(float unit) {
    PlaceCaption(top, VolumeCaptionSize, unit);
    Place(value->Layout(), Align::TopRight, {-Padding, -top}, VolumeValueSize, unit);
    Font(*value, ValueFontSize, unit);
    Place(bar.slider->Layout(), Align::TopLeft, {Padding, -top - SliderDrop}, SliderSize, unit);
    bar.Resize(HandleSize, unit);
}

SwitchRow::SwitchRow(UiRect& card, const SwitchSetting& flag, float rowCenter)
    : Row(card, flag.name),
      setting(flag),
      center(rowCenter),
      button(CreateBareButton(card, std::string(flag.name) + "Button")),
      track(CreateSurface(*button, "MobileSwitchTrack")),
      knob(Widgets::CreateImage(*track, "StateIndicator", {}, Palette::Paper)) {
    Widgets::LabelOf(*button).Object().SetActive(false);
    button->clicked.Connect(*this, [this] {
        setting.write(!setting.read());
        Refresh();
    });
}

void SwitchRow::Refresh() {
    const bool on = setting.read();
    caption->text = GameLocalization::Get(setting.captionKey);
    track->color = on ? Palette::Accent : Palette::ControlEdge;
    // The knob is placed here, not only in Layout, as its position depends on the value; lastUnit
    // keeps the scale of the last layout for clicks that come between layouts.
    Place(knob->Layout(), Align::Left, {on ? KnobOnX : KnobOffX, 0}, KnobSize, lastUnit);
}

void SwitchRow::Layout(float unit) {
    lastUnit = unit;
    // The row is given by its centre: with 32, the caption starts at 32 - 14 = 18 and the button
    // at 32 - 24 = 8 below the card's top.
    PlaceCaption(center - SwitchCaptionSize.y / 2, SwitchCaptionSize, unit);
    PortraitMenuLayout::Button(*button, Align::TopRight, {-SwitchInset, SwitchButtonSize.y / 2 - center},
                               SwitchButtonSize, unit);
    Place(track->Layout(), Align::Right, {-TrackInset, 0}, TrackSize, unit);
    Refresh();
}

ChoiceRow::ChoiceRow(UiRect& card, const ChoiceSetting& choice, Look rowLook)
    : Row(card, choice.name), setting(choice), look(rowLook) {
    for (const int value : setting.choices) {
        Button& button = SettingsWidgets::CreateButton(card, fmt::format("Mobile{}_{}", setting.name, value));
        button.clicked.Connect(*this, [this, value] {
            setting.write(value);
            Refresh();
        });
        buttons.emplace_back(button);
    }
}

void ChoiceRow::Refresh() {
    caption->text = GameLocalization::Get(setting.captionKey);
    // buttons[i] stands for choices[i]. If the stored value is none of the choices, no button is
    // marked.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Button& button = *buttons[i];
        const bool chosen = setting.choices[i] == setting.read();
        Widgets::LabelOf(button).text = setting.describe(setting.choices[i]);
        if (look.framesChoice) UiMotion::EnhanceButton(button).SetPersistentSelection(chosen);
        UiMotion::SetButtonPalette(button, chosen ? Palette::SelectedControl : Palette::Control,
                                   chosen ? Palette::Accent : Palette::PaperMuted);
    }
}

void ChoiceRow::Layout(float unit) {
    PlaceCaption(look.captionTop, ChoiceCaptionSize, unit);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const std::size_t line = i / ChoiceColumns;
        const Vec2 cell{static_cast<float>(i % ChoiceColumns), static_cast<float>(line)};
        PortraitMenuLayout::Button(*buttons[i], Align::TopLeft, Vec2{Padding, -look.buttonsTop} + cell * ChoicePitch,
                                   {ChoiceWidth, look.buttonHeight}, unit);
        Font(Widgets::LabelOf(*buttons[i]), ChoiceFontSize, unit);
    }
}

} // namespace Wexmoral::UI::PhoneSettings
