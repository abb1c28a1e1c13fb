#pragma once

#include "core/appearance/player_face.h"
#include "engine/render/sprite.h"

/// The players' faces: five styles in six expressions, painted once and kept.
namespace Wexmoral::Core::PlayerFaceArt2D {

constexpr int Width = 192;
constexpr int Height = 64;
constexpr int StyleCount = 5;
constexpr int StateCount = 6;
constexpr float PixelsPerUnit = 512;
/// Where a face sits on the gun, in the body's units.
constexpr Vec2 LocalPosition{0.06f, 0.12f};

/// Paints all the faces now, so that none is painted during play. The first `Get` does the same.
void Prewarm();

/// Null for None and for unknown styles. The expression is clamped.
SpritePtr Get(PlayerFaceStyle style, PlayerFaceExpression expression = PlayerFaceExpression::Rest);
SpritePtr Get(PlayerFaceStyle style, bool blink, bool firing);

} // namespace Wexmoral::Core::PlayerFaceArt2D
