/*
 * Builds a caption and a control for a desktop setting and shows the value it has stored. Switch
 * and choice rows write the setting on a click and then call Refresh, which reads it back, so the
 * text follows what was stored. The display rows differ: their clicks change only a DisplayChoice
 * held in the row, and the apply button hands it on. Refresh itself starts no motion; the click
 * handlers do that.
 */
#include "ui/screens/settings/desktop_settings_rows.h"

#include "ui/foundation/game_localization.h"

namespace Wexmoral::UI::DesktopSettings {
namespace {

using SettingsWidgets::CreateButton;
using SettingsWidgets::CreateCaption;
using Widgets::LabelOf;

// Centre positions: captions span -290 to -120 and controls -100 to 230, which leaves a gap of 20
// between them.
constexpr float CaptionX = -205, ControlX = 65;
constexpr Vec2 CaptionSize{170, 34}, SliderSize{330, 32}, ButtonSize{330, 44};
constexpr Placement IndicatorPlace{.anchor = Align::Left, .size{5, 18}, .position{15, 0}};

constexpr float ResolutionDrop = 60, ApplyDrop = 160; // below the display mode
// Arrow centres fall at 65 - 143 = -78 and 65 + 143 = 208. With a width of 44 their outer edges
// meet -100 and 230, the edges of the display mode button above.
constexpr float ArrowSpread = 143;
constexpr Vec2 ArrowSize{44, 44}, ResolutionValueSize{200, 34}, ApplySize{180, 48};

constexpr Vec2 RevealOffset{12, 0};
constexpr float RevealDuration = 0.16f, ButtonRevealDuration = 0.14f;
constexpr float ResolutionDelay = 0.085f, ArrowDelay = 0.075f, FooterDelay = 0.08f;
constexpr float SmallIntroDistance = 10, SmallIntroDuration = 0.15f;

struct PulseShape {
    float amount;
    float duration;
};
constexpr PulseShape ButtonValuePulse{0.075f, 0.18f}, IndicatorPulse{0.28f, 0.2f}, ResolutionPulse{0.09f, 0.2f};

void Pulse(const UiElement& element, PulseShape shape) {
    UiMotion::Pulse(element.Layout(), shape.amount, shape.duration);
}

void PulseButtonValue(const Button& button) {
    Pulse(LabelOf(button), ButtonValuePulse);
}

void PlaySmallIntro(Button& button, float delay, Vec2 side) {
    UiMotion::PlayButtonIntro(button, delay, side * SmallIntroDistance, SmallIntroDuration);
}

const char* KeyOf(DisplayMode mode) {
    if (mode == DisplayMode::Windowed) return "settings.windowed";
    return mode == DisplayMode::FullScreenWindow ? "settings.borderless" : "settings.fullscreen";
}

} // namespace

void RevealFooterButton(Button& button) {
    PlaySmallIntro(button, FooterDelay, Vec2::Down);
}

Row::Row(UiRect& panel, const std::string& name, float y)
    : caption(CreateCaption(panel, name + "Label", {.size = CaptionSize, .position{CaptionX, y}})) {}

// Reads `control`, which the derived constructors fill in, so it can't run from the Row
// constructor. A button takes its own intro, a slider the plain reveal. The caption's offset is
// the negative of the control's, so they move in from opposite sides.
void Row::Reveal(float delay) {
    UiMotion::Reveal(caption->Layout(), delay, -RevealOffset, RevealDuration);
    if (auto* button = control->Object().Get<Button>()) {
        UiMotion::PlayButtonIntro(*button, delay, RevealOffset, ButtonRevealDuration);
    } else {
        UiMotion::Reveal(control->Layout(), delay, RevealOffset, RevealDuration);
    }
}

VolumeRow::VolumeRow(UiRect& panel, const VolumeSetting& volume, float y)
    : Row(panel, std::string(volume.name) + "Volume", y), setting(volume) {
    slider =
        SettingsWidgets::VolumeSlider(panel, setting, *caption, {.size = SliderSize, .position{ControlX, y}}).slider;
    slider->valueChanged.Connect(*this, [this](float) { Refresh(); });
    control = slider;
}

void VolumeRow::Refresh() {
    // Setting the value with a notification would fire valueChanged, whose handler is this very
    // method.
    slider->SetValueWithoutNotify(setting.read());
    caption->text = GameLocalization::Get(setting.captionKey) + ": " + SettingsCatalog::DescribeVolume(setting.read());
}

ButtonRow::ButtonRow(UiRect& panel, const std::string& name, float y)
    : Row(panel, name, y), button(CreateButton(panel, name + "Button", {.size = ButtonSize, .position{ControlX, y}})) {
    button->clicked.Connect(*this, [this] { OnClick(); });
    control = button;
}

SwitchRow::SwitchRow(UiRect& panel, const SwitchSetting& flag, float y, Feedback onClick)
    : ButtonRow(panel, flag.name, y),
      setting(flag),
      feedback(onClick),
      indicator(Widgets::CreateImage(*button, "StateIndicator", IndicatorPlace)) {
    indicator->Layout().SetPivot(Align::Center);
}

void SwitchRow::Refresh() {
    const bool on = setting.read();
    caption->text = GameLocalization::Get(setting.captionKey);
    LabelOf(*button).text = GameLocalization::Get(on ? "settings.on" : "settings.off");
    // A flash still running from an earlier click would go on writing its own colour over the one
    // set next.
    UiMotion::Kill(indicator);
    indicator->color = on ? Palette::Accent : Palette::DisabledContent;
}

void SwitchRow::OnClick() {
    setting.write(!setting.read());
    // Must come before the animation, which takes the indicator's colour as the one to settle on.
    Refresh();
    if (feedback == Feedback::Animated) AnimateStateChange();
}

void SwitchRow::AnimateStateChange() {
    PulseButtonValue(*button);
    // Swaps in the paper colour and keeps the one Refresh has just set as the end of the tween. On
    // a quick second click Refresh has already ended the first tween, so the end colour is never a
    // half-faded one.
    const Color settled = std::exchange(indicator->color, Palette::Paper);
    TweenColor(*indicator, settled, IndicatorPulse.duration).Unscaled().OwnedBy(indicator);
    Pulse(*indicator, IndicatorPulse);
}

ChoiceRow::ChoiceRow(UiRect& panel, const ChoiceSetting& choice, float y)
    : ButtonRow(panel, choice.name, y), setting(choice) {}

void ChoiceRow::Refresh() {
    caption->text = GameLocalization::Get(setting.captionKey);
    LabelOf(*button).text = setting.describe(setting.read());
}

void ChoiceRow::OnClick() {
    setting.write(setting.Next());
    Refresh();
    PulseButtonValue(*button);
}

DisplayRows::DisplayRows(UiRect& panel, float y) : ButtonRow(panel, "DisplayMode", y) {
    const float sizeY = y - ResolutionDrop;
    const auto createArrow = [&](const char* name, const char* text, int direction) -> Button& {
        const Vec2 position{ControlX + ArrowSpread * static_cast<float>(direction), sizeY};
        Button& arrow = CreateButton(panel, name, {.size = ArrowSize, .position = position});
        LabelOf(arrow).text = text;
        // `direction` is copied, since the parameter is gone when a click arrives. The outer
        // lambda can capture by reference because it runs only inside this constructor.
        arrow.clicked.Connect(*this, [this, direction] { ChangeResolution(direction); });
        return arrow;
    };
    resolutionLabel = CreateCaption(panel, "ResolutionLabel", {.size = CaptionSize, .position{CaptionX, sizeY}});
    resolutionValue =
        CreateCaption(panel, "ResolutionValue", {.size = ResolutionValueSize, .position{ControlX, sizeY}});
    previousButton = createArrow("PreviousResolution", "‹", -1);
    nextButton = createArrow("NextResolution", "›", +1);

    applyButton = CreateButton(panel, "ApplyDisplayButton", {.size = ApplySize, .position{0, y - ApplyDrop}},
                               ButtonTheme::Primary);
    applyButton->clicked.Connect(*this, [this] {
        choice.Apply();
        PulseButtonValue(*applyButton);
    });
}

// Shows the pending choice, which may differ from the screen until it is applied. With no size on
// offer the value is a dash and the apply button is off.
void DisplayRows::Refresh() {
    const std::optional<Resolution> size = choice.Size();
    caption->text = GameLocalization::Get("settings.displayMode");
    LabelOf(*button).text = GameLocalization::Get(KeyOf(choice.Mode()));
    resolutionLabel->text = GameLocalization::Get("settings.resolution");
    resolutionValue->text = size ? fmt::format("{} × {}", size->width, size->height) : "—";
    LabelOf(*applyButton).text = GameLocalization::Get("settings.apply");
    applyButton->interactable = size.has_value();
}

void DisplayRows::Reveal(float delay) {
    // Starts again from the current screen, and before Refresh, or the rows would come in with the
    // old choice. `delay` times only the display mode row; the parts below it have fixed delays.
    choice = DisplayChoice();
    Refresh();

    Row::Reveal(delay);
    UiMotion::Reveal(resolutionLabel->Layout(), ResolutionDelay);
    UiMotion::Reveal(resolutionValue->Layout(), ResolutionDelay);
    PlaySmallIntro(*previousButton, ArrowDelay, Vec2::Left);
    PlaySmallIntro(*nextButton, ArrowDelay, Vec2::Right);
    RevealFooterButton(*applyButton);
}

void DisplayRows::AppendFocusLines(std::vector<std::vector<Selectable*>>& lines) const {
    lines.push_back({button});
    lines.push_back({previousButton, nextButton});
    lines.push_back({applyButton});
}

// A new mode can bring another list of sizes, so the resolution pulses along with the button.
void DisplayRows::OnClick() {
    choice.CycleMode();
    ShowNewChoice();
    PulseButtonValue(*button);
}

void DisplayRows::ChangeResolution(int direction) {
    choice.ChangeResolution(direction);
    ShowNewChoice();
}

void DisplayRows::ShowNewChoice() {
    Refresh();
    Pulse(*resolutionValue, ResolutionPulse);
}

} // namespace Wexmoral::UI::DesktopSettings
