/*
 * Makes the named objects that screens are composed of, each built on a placed or stretched rect
 * with one graphic added. Plain images, icons, lines and texts let pointers through, while
 * backdrops, panels and buttons keep their graphic as a target. Panels and buttons take their look
 * from `UiMotion`, so a change of theme there reaches both.
 */
#include "ui/foundation/widgets.h"

#include "ui/foundation/safe_area_fitter.h"

namespace Wexmoral::UI::Widgets {
namespace {

constexpr float SmallestFontShare = 0.55f;

} // namespace

Canvas& CreateScreenCanvas(std::string name, int sortingOrder, SceneObject* parent) {
    Canvas& canvas = Canvas::Create(std::move(name), sortingOrder, parent);
    canvas.SetScaler(CanvasScaler{});
    return canvas;
}

UiRect& CreateSafeArea(Parent parent, std::string name) {
    UiRect& rect = CreateStretched(parent, std::move(name));
    // Fits the rect at once, so that children laid out right after this call see its real size.
    rect.Add<SafeAreaFitter>().RefreshNow();
    return rect;
}

UiRect& CreateRect(Parent parent, std::string name, Placement placement) {
    return UiRect::Create(std::move(name), parent.object).Place(placement.anchor, placement.position, placement.size);
}

UiRect& CreateStretched(Parent parent, std::string name) {
    return UiRect::Create(std::move(name), parent.object).Stretch();
}

Image& CreateImage(Parent parent, std::string name, Placement placement, Color color) {
    Image& image = CreateRect(parent, std::move(name), placement).Add<Image>(color);
    image.raycastTarget = false;
    return image;
}

Image& CreateIcon(Parent parent, std::string name, Placement placement, SpritePtr sprite, Color color) {
    Image& image = CreateImage(parent, std::move(name), placement, color);
    image.sprite = std::move(sprite);
    image.preserveAspect = true;
    return image;
}

Image& CreateLine(Parent parent, std::string name, Vec2 start, Vec2 end, float thickness, Color color) {
    // The bar is made flat, centred on the midpoint and then turned. From (0, 0) to (30, 40) it is
    // 50 long and lies at (15, 20). The least length of 1 keeps it visible when both points are
    // the same.
    const Vec2 size{std::max(Distance(start, end), 1.0f), thickness};
    Image& line = CreateImage(parent, std::move(name), {.size = size, .position = (start + end) / 2}, color);
    line.Object().SetLocalRotation((end - start).Angle());
    return line;
}

Image& CreateBackdrop(Parent parent, std::string name, Color color) {
    return CreateStretched(parent, std::move(name)).Add<Image>(color);
}

Image& CreatePanel(Parent parent, std::string name, Placement placement, Color color) {
    // Does not go through `CreateImage`, which would let pointers pass through the panel.
    Image& image = CreateRect(parent, std::move(name), placement).Add<Image>();
    UiMotion::ApplySurfaceTheme(image, color);
    return image;
}

Label& CreateText(Parent parent, std::string name, std::string text, Placement placement, float fontSize,
                  const TextOptions& options) {
    Label& label = CreateRect(parent, std::move(name), placement).Add<Label>(std::move(text), fontSize);
    label.color = options.color;
    // A label lies over its button and would otherwise take the pointer from it.
    label.raycastTarget = false;
    label.style.bold = options.bold;
    label.style.alignment = options.alignment;
    if (options.autoSize) {
        // The lower bound is the larger of the two limits, but never more than the font size
        // itself. With the default of 10, a size of 40 may shrink to 22, a size of 12 to 10, and a
        // size of 8 stays at 8.
        label.style.FitBetween(std::min(fontSize, std::max(options.smallestSize, SmallestFontShare * fontSize)),
                               fontSize);
    }
    return label;
}

Button& CreateButton(Parent parent, std::string name, std::string text, Placement placement, float fontSize,
                     ButtonTheme theme) {
    UiRect& rect = CreateRect(parent, std::move(name), placement);
    // Must be there before the theme is applied, because `SurfaceOf` falls back on the Image of
    // the button's own object.
    rect.Add<Image>();
    Button& button = rect.Add<Button>();
    CreateText(rect, "Label", std::move(text), {.size = placement.size}, fontSize, {.bold = true});
    UiMotion::ApplyButtonTheme(button, theme == ButtonTheme::Primary);
    return button;
}

// The button must have a label below it, as those from `CreateButton` do. The search includes
// inactive objects, so it also works while a screen is hidden.
Label& LabelOf(const Button& button) {
    return *Ref(button.Object().GetInChildren<Label>(Search::IncludeInactive));
}

} // namespace Wexmoral::UI::Widgets
