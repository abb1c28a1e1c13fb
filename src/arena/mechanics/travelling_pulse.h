#pragma once

#include <optional>

#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {

/// How far a sprite of a rail lies from the two fronts that have run `travelled` each way from a contact. Nothing for
/// a sprite longer than `longPiece`, which only glows as a whole.
inline std::optional<float> DistanceToPulse(const SceneObject& rail, const SpriteRenderer& sprite, float contactX,
                                            float travelled, float longPiece) {
    const SceneObject& object = sprite.Object();
    if (object.Parent() == &rail && std::abs(sprite.LocalSize().x * object.LocalScale().x) > longPiece) return {};
    return std::abs(std::abs(rail.InverseTransformPoint(object.Position()).x - contactX) - travelled);
}

} // namespace Wexmoral::TwoD
