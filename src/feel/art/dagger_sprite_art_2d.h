#pragma once

#include <array>
#include <string_view>

#include "engine/render/sprite.h"

namespace Wexmoral::TwoD {

enum class DaggerVisualPart2D { Pommel, Handle, Guard, Blade };

/// The dagger enemy's four parts: their outlines and sprites. Lengths are local units, and the tip points along +x.
namespace DaggerSpriteArt2D {

constexpr int TextureWidth = 384;
constexpr int TextureHeight = 96;
constexpr float PixelsPerUnit = 320;
constexpr float TipLocalX = 0.578f;
constexpr float TipLocalY = -0.011f;

inline constexpr std::array Parts = {DaggerVisualPart2D::Pommel, DaggerVisualPart2D::Handle, DaggerVisualPart2D::Guard,
                                     DaggerVisualPart2D::Blade};

/// A band of the whole dagger's sprite, in fractions of its width.
struct XRange {
    float start = 0;
    float end = 0;
};

// These four give an empty result for a value that is no part.
std::string_view NameOf(DaggerVisualPart2D part);
Path GetColliderPath(DaggerVisualPart2D part);
/// Slightly larger than the collider.
Path GetVisualPath(DaggerVisualPart2D part);
XRange GetPartNormalizedXRange(DaggerVisualPart2D part);

/// The part cut from `source`, or drawn when there is none. The sprites of the latest source are cached.
SpritePtr GetRuntimeSprite(DaggerVisualPart2D part, const SpritePtr& source = {});
/// A copy of `source` that is transparent outside the part's band, so that the parts line up on one pivot.
SpritePtr CreatePartFromProductionSprite(const SpritePtr& source, DaggerVisualPart2D part);

/// Draws with the pivot at the texture's centre.
void DrawPart(Texture& texture, DaggerVisualPart2D part, Color theme);
void DrawCombined(Texture& texture, Color theme);

} // namespace DaggerSpriteArt2D
} // namespace Wexmoral::TwoD
