/*
 * Places the top buttons and the pause panel for phones, and puts buttons and fonts back to
 * desktop values. Phone measures are design units multiplied by a `unit` derived from the safe
 * area, while the desktop functions take their sizes as given.
 */
#include "ui/foundation/battle_hud_layout.h"

#include "ui/foundation/portrait_menu_layout.h"
#include "ui/foundation/widgets.h"

namespace Wexmoral::TwoD::BattleHudLayout2D {

namespace Portrait = UI::PortraitMenuLayout;

void ApplyTopButton(Button& button, const UiRect& safeArea, int slot) {
    constexpr Vec2 FirstPosition{-12, -8};
    constexpr Vec2 Step{-84, 0};
    const float unit = Portrait::Unit(safeArea.Size());
    // Slot 2 starts at -12 - 2 * 84 = -180 units; 76-wide buttons at steps of 84 leave gaps of 8.
    Portrait::Button(button, Align::TopRight, FirstPosition + Step * static_cast<float>(slot), {76, 48}, unit);

    Label& label = UI::Widgets::LabelOf(button);
    label.Layout().Stretch({.left = 6 * unit, .right = 6 * unit});
    label.style.size = 14 * unit;
    label.style.FitBetween(11.2f * unit, label.style.size);
}

void ApplyPausePanel(const UiRect& safeArea, UiRect& panel, UiRect& accent, Label& title,
                     std::span<Button* const> buttons) {
    constexpr float ButtonStep = 70;
    const float unit = Portrait::Unit(safeArea.Size());
    Portrait::Place(panel, Align::Center, {}, {342, 400}, unit);
    Portrait::Place(accent, Align::Top, {}, {342, 3}, unit);
    Portrait::Place(title.Layout(), Align::Top, {0, -26}, {294, 42}, unit);
    Portrait::Font(title, 26, unit, true);
    // The tops run -100, -170, -240 and so on; a height of 54 leaves gaps of 16.
    for (float y = -100; Button * button : buttons) {
        Portrait::Button(*button, Align::Top, {0, y}, {294, 54}, unit);
        Portrait::Font(UI::Widgets::LabelOf(*button), 18, unit, true);
        y -= ButtonStep;
    }
}

void RestoreDesktopButton(Button& button, Vec2 size, Vec2 position, float fontSize) {
    button.Layout().Place(Align::TopRight, position, size);
    button.Object().SetLocalScale(1);
    // The motion keeps a resting position of its own, so it needs the one just placed.
    UI::UiMotion::EnhanceButton(button).SetRestingPosition(position);

    Label& label = UI::Widgets::LabelOf(button);
    label.Layout().Place({}, size);
    label.margin = {};
    RestoreDesktopFont(label, fontSize);
}

void RestoreDesktopFont(Label& label, float fontSize) {
    label.style.font = nullptr;
    label.style.size = fontSize;
    // The text may shrink to 55% but not under 10: 14 gives 10, and 24 gives 13.2.
    label.style.FitBetween(std::max(10.0f, 0.55f * fontSize), fontSize);
}

} // namespace Wexmoral::TwoD::BattleHudLayout2D
