/*
 * Holds the outlines of the dagger's four parts and turns them into textures and sprites. The
 * Shapes table supplies each part's name, band and outlines, and every lookup goes through
 * ShapeOf. GetRuntimeSprite either cuts a part out of a given sprite or draws it from its outline,
 * on first use, and remembers the result until another source is asked for. Both ways keep the
 * whole dagger's canvas for each part, so the parts fit together when placed at the same position.
 */
#include "feel/art/dagger_sprite_art_2d.h"

#include <fmt/core.h>

#include "engine/content/content.h"
#include "engine/render/painter.h"

namespace Wexmoral::TwoD::DaggerSpriteArt2D {
namespace {

using enum DaggerVisualPart2D;

/// How far a cut part reaches into its neighbours.
constexpr int RuntimeSeamOverlapPixels = 3;

constexpr Color WoodColor = Color::FromBytes(103, 103, 103);
constexpr Color HandleCollarColor = Color::FromBytes(80, 80, 80);
constexpr Color BladeBevelGray = Color::FromBytes(182, 182, 182);

// One row of the Shapes table, whose rows must follow the enumerators' order. The lists only refer
// to their points; copies of a row stay valid because the table, and the points with it, last as
// long as the program.
struct Shape {
    std::string_view name;
    XRange band;
    std::initializer_list<Vec2> collider;
    std::initializer_list<Vec2> visual;
};

// clang-format off
const Shape Shapes[] = {
    {"Pommel", {0, 26 / 384.0f},
     {{-0.576f, -0.006f}, {-0.572f, -0.039f}, {-0.563f, -0.051f}, {-0.537f, -0.054f}, {-0.525f, -0.045f},
      {-0.523f, -0.039f}, {-0.523f, 0.048f}, {-0.531f, 0.064f}, {-0.555f, 0.066f}, {-0.569f, 0.054f},
      {-0.574f, 0.036f}, {-0.576f, 0.013f}},
     {{-0.58f, -0.02f}, {-0.57f, -0.052f}, {-0.555f, -0.061f}, {-0.539f, -0.061f}, {-0.52f, -0.045f},
      {-0.52f, 0.055f}, {-0.533f, 0.07f}, {-0.558f, 0.07f}, {-0.573f, 0.058f}, {-0.58f, 0.03f}}},
    {"Handle", {26 / 384.0f, 173 / 384.0f},
     {{-0.513f, -0.041f}, {-0.507f, -0.051f}, {-0.495f, -0.056f}, {-0.085f, -0.056f}, {-0.071f, -0.063f},
      {-0.065f, -0.058f}, {-0.065f, 0.058f}, {-0.071f, 0.063f}, {-0.085f, 0.056f}, {-0.489f, 0.056f},
      {-0.504f, 0.052f}, {-0.513f, 0.041f}},
     {{-0.517f, -0.045f}, {-0.502f, -0.058f}, {-0.492f, -0.061f}, {-0.067f, -0.067f}, {-0.061f, -0.064f},
      {-0.061f, 0.064f}, {-0.08f, 0.07f}, {-0.498f, 0.061f}, {-0.511f, 0.055f}, {-0.517f, 0.048f}}},
    {"Guard", {173 / 384.0f, 186 / 384.0f},
     {{-0.057f, -0.107f}, {-0.054f, -0.113f}, {-0.048f, -0.12f}, {-0.039f, -0.123f}, {-0.027f, -0.116f},
      {-0.024f, -0.088f}, {-0.024f, 0.082f}, {-0.027f, 0.11f}, {-0.03f, 0.12f}, {-0.042f, 0.123f}, {-0.054f, 0.113f},
      {-0.057f, 0.107f}},
     {{-0.058f, -0.114f}, {-0.052f, -0.123f}, {-0.045f, -0.127f}, {-0.033f, -0.127f}, {-0.02f, -0.111f},
      {-0.02f, 0.111f}, {-0.033f, 0.127f}, {-0.045f, 0.127f}, {-0.055f, 0.12f}, {-0.058f, 0.114f}}},
    {"Blade", {186 / 384.0f, 1},
     {{-0.013f, -0.091f}, {0.379f, -0.089f}, {0.44f, -0.079f}, {0.505f, -0.056f}, {0.548f, -0.035f},
      {0.576f, -0.014f}, {0.576f, -0.011f}, {0.57f, -0.006f}, {0.532f, 0.025f}, {0.469f, 0.067f}, {0.43f, 0.082f},
      {-0.013f, 0.085f}},
     {{-0.017f, -0.092f}, {0.398f, -0.092f}, {0.445f, -0.083f}, {0.505f, -0.061f}, {0.555f, -0.036f},
      {0.58f, -0.017f}, {0.58f, -0.008f}, {0.552f, 0.017f}, {0.483f, 0.064f}, {0.439f, 0.086f}, {-0.017f, 0.086f}}},
};
// clang-format on

constexpr Vec2 BladeBevel[] = {{-0.017f, -0.092f}, {0.398f, -0.092f}, {0.445f, -0.083f}, {0.43f, -0.06f},
                               {0.4f, -0.04f},     {0.36f, -0.025f},  {-0.017f, -0.025f}};
// Three of these corners are also corners of the handle's visual outline, so a change to one needs
// the same change in the other.
constexpr Vec2 HandleCollar[] = {{-0.08f, -0.067f}, {-0.061f, -0.064f}, {-0.061f, 0.064f}, {-0.08f, 0.07f}};

// The sprites belong to `source`, where null stands for the drawn parts. Slots stay null until
// their part is first requested.
struct Cache {
    SpritePtr source;
    std::array<SpritePtr, Parts.size()> sprites;
};

// Relies on the enumerators running without gaps from Pommel to Blade.
bool IsPart(DaggerVisualPart2D part) {
    return part >= Pommel && part <= Blade;
}

// Checks the value before indexing, so a value that is no part yields an empty name, a band of 0
// to 0 and outlines without points.
Shape ShapeOf(DaggerVisualPart2D part) {
    return IsPart(part) ? Shapes[static_cast<int>(part)] : Shape{};
}

SpritePtr CreateDrawnPart(DaggerVisualPart2D part) {
    // The 384 x 96 pixels at 320 per unit make every part's sprite 1.2 x 0.3 units, whatever the
    // part's own size.
    const auto texture =
        std::make_shared<Texture>(fmt::format("Dagger{}Texture_Runtime", NameOf(part)), TextureWidth, TextureHeight);
    texture->filter = TextureFilter::Bilinear;
    DrawPart(*texture, part, Color::White);
    return Sprite::Create(fmt::format("Dagger{}Sprite_Runtime", NameOf(part)), texture, PixelsPerUnit);
}

} // namespace

std::string_view NameOf(DaggerVisualPart2D part) {
    return ShapeOf(part).name;
}

Path GetColliderPath(DaggerVisualPart2D part) {
    return ShapeOf(part).collider;
}

Path GetVisualPath(DaggerVisualPart2D part) {
    return ShapeOf(part).visual;
}

XRange GetPartNormalizedXRange(DaggerVisualPart2D part) {
    return ShapeOf(part).band;
}

SpritePtr GetRuntimeSprite(DaggerVisualPart2D part, const SpritePtr& source) {
    if (!IsPart(part)) return nullptr;
    Cache& cache = *Content::Get().Cached<Cache>("DaggerParts", [] { return std::make_shared<Cache>(); });
    // Sources are compared by pointer, and a different one discards all four slots. Callers that
    // alternate between two sources therefore have the parts built again at each switch.
    if (cache.source != source) cache = {source, {}};

    SpritePtr& sprite = cache.sprites[static_cast<int>(part)];
    if (!sprite) sprite = source ? CreatePartFromProductionSprite(source, part) : CreateDrawnPart(part);
    return sprite;
}

SpritePtr CreatePartFromProductionSprite(const SpritePtr& source, DaggerVisualPart2D part) {
    if (!source) return nullptr;
    const Texture& whole = *source->texture;
    const XRange band = GetPartNormalizedXRange(part);
    // The overlap hides seams between neighbours. At a width of 384 the pommel covers columns 0 to
    // 28 and the handle 23 to 175, so they share six. The limits matter at the outer ends, where
    // the pommel would start at -3 and the blade end at 387.
    const int start = std::max(RoundToInt(band.start * whole.Size().x) - RuntimeSeamOverlapPixels, 0);
    const int end = std::min(RoundToInt(band.end * whole.Size().x) + RuntimeSeamOverlapPixels, whole.Width());

    const std::string name = fmt::format("{}_{}", source->name, NameOf(part));
    // As large as the source rather than cropped to the band: together with the source's pivot and
    // scale this leaves the part where it was in the whole dagger.
    const auto texture = std::make_shared<Texture>(name + "Texture_Runtime", whole.Width(), whole.Height());
    texture->filter = whole.filter;
    // Pixel by pixel, as a white or grey picture keeps fewer channels.
    for (int y = 0; y < whole.Height(); ++y) {
        const std::span<Pixel> row = texture->EditRow(y);
        for (int x = start; x < end; ++x) row[x] = whole.At(x, y);
    }
    return Sprite::Create(name + "_Runtime", texture, source->pixelsPerUnit, source->pivot);
}

void DrawPart(Texture& texture, DaggerVisualPart2D part, Color theme) {
    // The scale is fixed, so a smaller texture crops the dagger instead of shrinking it. In one
    // 384 wide, the tip at 0.578 lands at 192 + 184.96, about pixel 377.
    Painter painter(texture, PixelsPerUnit, texture.Size() / 2);
    // The handle keeps its wood colour whatever the theme. The bevel and the collar lie within
    // their part's area and must be painted after it.
    painter.Polygon(ShapeOf(part).visual, part == Handle ? WoodColor : theme);
    if (part == Blade) painter.Polygon(BladeBevel, BladeBevelGray);
    if (part == Handle) painter.Polygon(HandleCollar, HandleCollarColor);
}

void DrawCombined(Texture& texture, Color theme) {
    // DrawPart doesn't clear the texture, which lets the four parts add up. What was there before
    // remains too, so callers pass an empty texture for a clean picture.
    for (const DaggerVisualPart2D part : {Handle, Pommel, Blade, Guard}) DrawPart(texture, part, theme);
}

} // namespace Wexmoral::TwoD::DaggerSpriteArt2D
