#pragma once

#include <vector>

#include "engine/render/renderable.h"
#include "engine/render/sprite.h"

namespace Wexmoral {

/// One sprite drawn at many places in its object's space: what a sprite renderer on a child object for each stamp
/// would draw, in the same order, without an object, a component and a property block for each. For a pattern of
/// many like pieces, such as the dashes of a line. Each is drawn whole: none is trimmed to what its shader can show, as
/// a sprite renderer's picture may be.
class SpriteStampRenderer final : public MaterialRenderer {
public:
    SpritePtr sprite; ///< without one nothing is drawn
    Color color = Color::White;
    /// Where each copy of the sprite lies in the object's space, as a child object's local transform would place it.
    std::vector<Affine> stamps;

    void Draw(DrawList& list) override;
};

} // namespace Wexmoral
