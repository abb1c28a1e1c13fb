#pragma once

#include "engine/render/sprite_renderer.h"

/// The sizes of sliced map sprites.
namespace Wexmoral::TwoD::MapGeometrySize2D {

inline Vec2 LocalSize(const SpriteRenderer& renderer) {
    return renderer.LocalSize();
}

inline void SetLocalSize(SpriteRenderer& renderer, Vec2 size) {
    if (renderer.sprite) renderer.slicedSize = size;
}

inline void SetWorldSize(SpriteRenderer& renderer, Vec2 size) {
    SetLocalSize(renderer, size / Abs(renderer.Object().WorldScale()));
}

/// The scale at which the unsliced sprite would cover the same area.
inline Vec2 EffectiveSpriteScale(const SpriteRenderer& renderer) {
    return renderer.Object().WorldScale() * renderer.LocalSize() / renderer.sprite->Size();
}

} // namespace Wexmoral::TwoD::MapGeometrySize2D
