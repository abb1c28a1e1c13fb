#pragma once

#include <optional>
#include <vector>

#include "engine/math/affine.h"
#include "engine/text/text_layout.h"

namespace Wexmoral {

class DrawList;
class Texture;

/// For the default shader. The texture is good for this frame only.
struct GlyphQuad {
    Rect rect; ///< in the layout's units
    Rect uv;
    Color color;
    const Texture* texture;
};

/// The quads of a layout, from glyph pictures that are sharp when one of its units covers `pixelsPerUnit` screen
/// pixels. Call it for every frame drawn: only glyphs that are new at that scale cost anything.
/// A colour tag replaces the hue of `color` and multiplies its alpha.
std::vector<GlyphQuad> GlyphQuads(const TextLayout& layout, Color color, float pixelsPerUnit);

/// Adds those quads to a draw list. `transform` leads from the layout's units to the list's, in which `clip` is
/// given and one of which covers `pixelsPerListUnit` screen pixels.
void DrawTextLayout(DrawList& list, const TextLayout& layout, Color color, const Affine& transform,
                    const std::optional<Rect>& clip = {}, float pixelsPerListUnit = 1);

} // namespace Wexmoral
