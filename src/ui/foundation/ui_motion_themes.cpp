/*
 * Gives buttons and panels their shared look: a rounded white surface, drawn in code and tinted by
 * each image, with an outline and colours from the palette. Theming a button first makes sure that
 * it has its motion component, then dresses its surface and hands the motion the colours to return
 * to. The surface sprite comes from the content cache under one name, so its users share it.
 */
#include "engine/content/content.h"
#include "ui/foundation/ui_motion.h"

namespace Wexmoral::UI::UiMotion {
namespace {

constexpr const char* SurfaceName = "WexmoralUiControlSurface";
constexpr int SurfacePixels = 48;
constexpr float CornerRadius = 5;
// Wider than the corner radius, so that the curves lie wholly in the slices that do not stretch.
constexpr float SliceBorder = 7;
constexpr float SelectionFrameMargin = 7;

SpritePtr DrawControlSurface() {
    constexpr Rect Core = Insets::All(CornerRadius).Inside({0, 0, SurfacePixels, SurfacePixels});
    const auto texture = std::make_shared<Texture>(SurfaceName, SurfacePixels, SurfacePixels);
    texture->filter = TextureFilter::Bilinear;
    for (int y = 0; y < SurfacePixels; ++y) {
        const std::span<Pixel> row = texture->EditRow(y);
        for (int x = 0; x < SurfacePixels; ++x) {
            const Vec2 center{x + 0.5f, y + 0.5f};
            // Distance from the core, which spans 5 to 43, turned into a soft edge one pixel wide.
            // Pixel (0, 24) is 4.5 away and gets 1, pixel (1, 1) is 4.95 away and gets 0.55, and
            // the corner pixel is 6.36 away and falls below 0. Inside the core the value is 5.5,
            // so the result needs clamping to the range of an alpha.
            const float coverage = CornerRadius + 0.5f - Distance(center, Core.ClosestPoint(center));
            row[x] = Pixel::From(Color::White.WithAlpha(coverage));
        }
    }
    const auto sprite = Sprite::Create(SurfaceName, texture, 100);
    sprite->border = Insets::All(SliceBorder);
    return sprite;
}

} // namespace

void ApplyButtonTheme(Button& button, bool primary) {
    UiButtonMotion& motion = EnhanceButton(button);
    const Color background = primary ? Palette::Accent : Palette::Control;
    if (Image* surface = SurfaceOf(button)) ApplySurfaceTheme(*surface, background);
    motion.SetBaseColors(background, primary ? Palette::Ink : Palette::Paper);
    motion.SetDisabledColors(Palette::DisabledBackground, Palette::DisabledContent);
}

// May be called again on the same button, as the face menu does on each preview: the component is
// found instead of added, but `Configure` runs every time and must bear that.
UiButtonMotion& EnhanceButton(Button& button) {
    UiButtonMotion& motion = button.Object().GetOrAdd<UiButtonMotion>();
    motion.Configure();
    return motion;
}

void EnhanceButtonsIn(SceneObject& root) {
    // Inactive buttons are included, so that one shown later already has its motion.
    for (Button* button : root.GetAllInChildren<Button>(Search::IncludeInactive)) EnhanceButton(*button);
}

void SetButtonPalette(Button& button, Color background, std::optional<Color> content) {
    EnhanceButton(button).SetBaseColors(background, content.value_or(Palette::ContentFor(background)));
}

void ApplySurfaceTheme(Image& image, Color color) {
    image.sprite = GetControlSurfaceSprite();
    image.sliced = true;
    // The sprite is square. Keeping its aspect would stop it from filling a wide button.
    image.preserveAspect = false;
    image.color = color;

    UiOutline& outline = image.Object().GetOrAdd<UiOutline>();
    outline.color = Palette::ControlEdge;
    outline.offset = {1, -1};
    outline.useGraphicAlpha = true;
}

// Prefers the graphic that the button tints, if that is an Image, and otherwise takes the Image on
// the button's own object. The result is null when there is neither, so callers must test it.
Image* SurfaceOf(const Button& button) {
    Image* target = dynamic_cast<Image*>(button.targetGraphic.Get());
    return target ? target : button.Object().Get<Image>();
}

SpritePtr GetControlSurfaceSprite() {
    return Content::Get().Cached<const Sprite>(SurfaceName, DrawControlSurface);
}

UiSelectionFrame& CreateSelectionFrame(UiRect& parent, std::string name, Color color) {
    auto& frame =
        parent.CreateChild(std::move(name)).Stretch(Insets::All(-SelectionFrameMargin)).Add<UiSelectionFrame>();
    frame.color = color;
    // The frame reaches past its parent and would otherwise catch pointers there.
    frame.raycastTarget = false;
    return frame;
}

} // namespace Wexmoral::UI::UiMotion
