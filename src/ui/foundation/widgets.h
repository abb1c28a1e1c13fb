#pragma once

#include "engine/ui/canvas.h"
#include "ui/foundation/ui_motion.h"

/// The pieces that screens are built from. Each makes one named object, as its parent's last child.
///
///     Canvas& canvas = Widgets::CreateScreenCanvas("PauseCanvas", 80);
///     Image& card = Widgets::CreatePanel(Widgets::CreateSafeArea(canvas), "Card", {.size{520, 400}});
///     Widgets::CreateText(card, "Title", title, {.anchor = Align::Top, .size{480, 60}, .position{0, -24}}, 40);
///     Widgets::CreateButton(card, "Resume", resume, {.size{360, 64}}, 26, ButtonTheme::Primary)
///         .clicked.Connect(*this, [this] { Resume(); });
namespace Wexmoral::UI {

/// Where a widget lies. It is anchored and pivoted on the same point.
struct Placement {
    Vec2 anchor = Align::Center;
    Vec2 size;
    Vec2 position;
};

struct TextOptions {
    bool bold = false;
    Vec2 alignment = Align::Center;
    Color color = Palette::Paper;
    /// A text that does not fit shrinks, to 55% of its size but not below `smallestSize`.
    bool autoSize = true;
    float smallestSize = 10;
};

enum class ButtonTheme { Secondary, Primary };

namespace Widgets {

/// An object, or any component on it.
struct Parent {
    Parent(SceneObject& parent) : object(parent) {}
    Parent(const Component& component) : object(component.Object()) {}

    SceneObject& object;
};

/// 1920 x 1080 units, matched half on the width and half on the height.
Canvas& CreateScreenCanvas(std::string name, int sortingOrder, SceneObject* parent = nullptr);
/// Follows the screen's safe area, from now on. Its parent must fill the screen.
UiRect& CreateSafeArea(Parent parent, std::string name = "SafeArea");

UiRect& CreateRect(Parent parent, std::string name, Placement placement);
/// A rect that fills its parent.
UiRect& CreateStretched(Parent parent, std::string name);

/// Pointers pass through it.
Image& CreateImage(Parent parent, std::string name, Placement placement, Color color = Color::White);
/// An image that keeps its sprite's shape.
Image& CreateIcon(Parent parent, std::string name, Placement placement, SpritePtr sprite, Color color = Color::White);
/// A straight bar between two points, measured from the parent's centre.
Image& CreateLine(Parent parent, std::string name, Vec2 start, Vec2 end, float thickness, Color color = Color::White);
/// Fills its parent, and stops pointers.
Image& CreateBackdrop(Parent parent, std::string name, Color color);
/// The rounded, outlined surface. It stops pointers.
Image& CreatePanel(Parent parent, std::string name, Placement placement, Color color = Palette::Panel);

/// Pointers pass through it.
Label& CreateText(Parent parent, std::string name, std::string text, Placement placement, float fontSize,
                  const TextOptions& options = {});

/// Themed, with a bold child "Label" of its own size. To move it later, see `UiButtonMotion::SetRestingPosition`.
Button& CreateButton(Parent parent, std::string name, std::string text, Placement placement, float fontSize,
                     ButtonTheme theme = ButtonTheme::Secondary);
/// The first text under a button that has one, even if it is inactive.
Label& LabelOf(const Button& button);

} // namespace Widgets
} // namespace Wexmoral::UI
