#pragma once

#include "engine/render/sprite.h"

/// The face that the Sage wears on its gun.
namespace Wexmoral::TwoD::SageFaceArt2D {

enum class Expression { Relaxed, Focused, Blink };

constexpr int Width = 192;
constexpr int Height = 64;
constexpr float PixelsPerUnit = 512;

/// Paints the expressions that have not been painted yet.
void Prewarm();
/// Nothing before `Prewarm`.
SpritePtr Get(Expression expression);
/// Paints a new sprite.
SpritePtr Draw(Expression expression);

} // namespace Wexmoral::TwoD::SageFaceArt2D
