#pragma once

#include "engine/render/sprite_renderer.h"

/// The debris of a broken cover, drawn like its body. The direction is the hit's, of unit length.
namespace Wexmoral::TwoD::CoverFragments {

/// A grid of weightless shards that are blown away from the hit.
void Shatter(const SpriteRenderer& body, int count, Vec2 direction);
/// Four quarters that hop apart and fall.
void Quarter(const SpriteRenderer& body, Vec2 direction, Vec2 hitPoint);

} // namespace Wexmoral::TwoD::CoverFragments
