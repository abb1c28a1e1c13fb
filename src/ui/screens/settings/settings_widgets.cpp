/*
 * Builds the captions, buttons and volume sliders of the settings screen. A VolumeSlider assembles
 * its images first, sizes them for the desktop, and then hands fill and handle to a Slider whose
 * changes go straight to the setting's write function. Resize() and ApplyPhoneTheme() adapt a
 * finished slider to the phone without building it again.
 */
#include "ui/screens/settings/settings_widgets.h"

#include "ui/foundation/ui_slider_motion.h"

namespace Wexmoral::UI::SettingsWidgets {
namespace {

constexpr float SmallestFontSize = 12;
constexpr Insets ButtonPadding{6, 2, 6, 2};

constexpr float RailInset = 13;
constexpr float RailHeight = 6;
constexpr Vec2 DesktopHandleSize{22, 26};

// Wrapping is off so that a long translation shrinks, from 18 down to 12 at the least, instead of
// breaking into a second line.
void FitOnOneLine(Label& label) {
    label.style.FitBetween(SmallestFontSize, FontSize);
    label.style.wrap = false;
}

// The anchors span the parent's width, so a negative size delta is an inset: with unit 1 the rail
// is 26 narrower than its parent, 13 at each side, and a parent 300 wide holds a rail of 274. With
// unit 2 the inset and the height both double.
void PlaceRail(SceneObject& rail, float height, float unit) {
    rail.Get<UiRect>()->SetAnchors(Align::Left, Align::Right).SetSizeDelta(Vec2{-2 * RailInset, height} * unit);
}

} // namespace

Label& CreateCaption(Widgets::Parent parent, std::string name, Placement placement) {
    Label& label = Widgets::CreateText(parent, std::move(name), "", placement, FontSize);
    FitOnOneLine(label);
    return label;
}

Button& CreateButton(Widgets::Parent parent, std::string name, Placement placement, ButtonTheme theme) {
    Button& button = Widgets::CreateButton(parent, std::move(name), "", placement, FontSize, theme);
    Label& label = Widgets::LabelOf(button);
    label.Layout().Stretch(ButtonPadding);
    FitOnOneLine(label);
    return button;
}

VolumeSlider::VolumeSlider(Widgets::Parent parent, const VolumeSetting& setting, Label& valueLabel,
                           Placement placement) {
    // The setting's name makes the object unique among the sliders: "Music" becomes
    // "MusicVolumeSlider".
    UiRect& rect = Widgets::CreateRect(parent, std::string(setting.name) + "VolumeSlider", placement);
    rect.Add<Image>(Color::Clear); // its whole area takes the pointer
    background = Widgets::CreateImage(rect, "Background", {}, Palette::RaisedPanel);
    fill = Widgets::CreateImage(Widgets::CreateRect(rect, "FillArea", {}), "Fill", {}, Palette::Accent);
    handle = Widgets::CreateImage(Widgets::CreateRect(rect, "HandleArea", {}), "Handle", {}, Palette::Accent);
    handle->raycastTarget = true;
    Resize(DesktopHandleSize, 1);

    slider = rect.Add<Slider>();
    slider->targetGraphic = handle;
    slider->SetParts(&fill->Layout(), &handle->Layout());
    // Tied to the slider itself, not to this VolumeSlider, which may be a short-lived handle to
    // the objects.
    slider->valueChanged.Connect(*slider, setting.write);
    rect.Add<UiSliderMotion>().Configure(slider, &valueLabel);
}

void VolumeSlider::Resize(Vec2 handleSize, float unit) const {
    PlaceRail(background->Object(), RailHeight, unit);
    // Fill and handle sit inside area rects of their own. The areas are inset like the background,
    // so that all three share the same ends.
    PlaceRail(*fill->Object().Parent(), RailHeight, unit);
    PlaceRail(*handle->Object().Parent(), 0, unit);
    handle->Layout().SetSizeDelta(handleSize * unit);
}

void VolumeSlider::ApplyPhoneTheme() const {
    UiMotion::ApplySurfaceTheme(*background, Palette::ControlEdge);
    UiMotion::ApplySurfaceTheme(*fill, Palette::Accent);
    UiMotion::ApplySurfaceTheme(*handle, Palette::Paper);
    // The motion component gets the same handle and fill colours as the surfaces above, so that
    // its resting state agrees with them.
    slider->Object().Get<UiSliderMotion>()->SetRestingPalette(Palette::Paper, Palette::Accent);
}

} // namespace Wexmoral::UI::SettingsWidgets
